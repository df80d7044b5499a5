#version 3.7;
global_settings { assumed_gamma 1 ambient_light 1 }
camera { perspective location <0, 0, -3> direction <0, 0, 1> right <1.33333, 0, 0> up <0, 1, 0> }
sphere { <0, 0, 2>, 0.6 pigment { rgb <0.8, 0.1, 0.1> } finish { ambient 1 diffuse 0 } }
plane { y, -0.8 pigment { rgb 0 } finish { ambient 0 diffuse 0 reflection 1 } }
