#version 3.7;
global_settings { assumed_gamma 1 ambient_light 1 }
camera { orthographic location <0, 0, -10> direction <0, 0, 1> right <6.4, 0, 0> up <0, 4.8, 0> }
// y^2 + z^2 = 0.25 + 0.1875 (x + 1)^2 for -1 < x < 1
object { quadric { <-0.1875, 1, 1>, <0, 0, 0>, <-0.375, 0, 0>, -0.4375 }
  clipped_by { box { <-1, -2, -2>, <1, 2, 2> } }
  pigment { rgb 0.5 } finish { ambient 1 diffuse 0 } }
