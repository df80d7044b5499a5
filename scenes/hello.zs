// A small tour of the scene-description language. Run it from any folder,
// e.g. from the top of the source tree:
//   build/bin/zorv3l_64 -l build/bin/ scenes/hello.zs
string greeting = 'hello';
echo greeting + ' from zorv';

// Numbers, vectors and text.
var count = 3;
vector up = (0, 1, 0);
echo 'count = ' + count + ', up = ' + up;

if (count > 5) { echo 'many'; } else if (count > 1) { echo 'a few'; } else { echo 'one'; }

var i = 0;
while (i < count) { echo 'while pass ' + i; i = i + 1; }

for (var k = 0; k < 2; k++) echo 'for pass ' + k;

function square(double x) { return x * x; }
echo 'square(7) = ' + square(7);

// A class with parameters; its methods see the members the body declares.
class counter(double start) {
    var n = start;
    method next() { n = n + 1; return n; }
    method toString() { return 'counter at ' + n; }
}
classObject c = counter(10);
c.next();
c.next();
echo c.toString();

stringId first;
stringId second;
echo 'unique names: ' + first + ', ' + second;

include 'part.zs';   // found beside this script
parse "echo 'parsed at run time';";
