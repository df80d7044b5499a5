#version 3.7;
global_settings { assumed_gamma 1 }
camera { perspective location <0, 0, -4> direction <0, 0, 1> right <1.3333, 0, 0> up <0, 1, 0> }
light_source { <-3, 5, -4> color 0.8 }
julia_fractal { <-0.2, 0.8, 0, 0> quaternion sqr max_iteration 32 precision 100 pigment { color rgb <0.8, 0.15, 0.1> } finish { ambient 0.2 diffuse 1 } }
