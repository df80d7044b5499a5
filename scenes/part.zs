// Included by hello.zs: sees the including script's symbols.
echo 'included: ' + greeting + ' (count is still ' + count + ')';
