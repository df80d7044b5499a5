#version 3.7;
global_settings { assumed_gamma 1 ambient_light 1 }
camera { orthographic location <0, 0, -10> direction <0, 0, 1> right <6.4, 0, 0> up <0, 4.8, 0> }
object { intersection { sphere { <-0.5, 0, 0>, 1 } sphere { <0.5, 0, 0>, 1 } } pigment { rgb 0.5 } finish { ambient 1 diffuse 0 } }
