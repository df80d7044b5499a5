// A small tour of the scene-description language.
string greeting = 'hello';
echo greeting + ' from zorv';

var count = 3;
if (count > 5) { echo 'many'; } else if (count > 1) { echo 'a few'; } else { echo 'one'; }

var i = 0;
while (i < count) { echo 'while pass ' + i; i = i + 1; }

for (var k = 0; k < 2; k++) echo 'for pass ' + k;

function square(double x) { return x * x; }
echo 'square(7) = ' + square(7);

class counter { var n = 0; method next() { n = n + 1; return n; } }
classObject c = counter;
c.next();
echo 'counter: ' + c.next();

include 'scenes/part.zs';
parse "echo 'parsed at run time';";
