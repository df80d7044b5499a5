#version 3.7;
global_settings { assumed_gamma 1 ambient_light 1 }
camera { perspective location <0, 0, -3> direction <0, 0, 1> right <1.33333, 0, 0> up <0, 1, 0> }
plane { z, 6 pigment { gradient x color_map { [0 rgb <0.8, 0.1, 0.1>] [0.5 rgb <0.8, 0.1, 0.1>] [0.5 rgb <0.1, 0.1, 0.8>] [1 rgb <0.1, 0.1, 0.8>] } scale 40 translate <-20, 0, 0> } finish { ambient 1 diffuse 0 } }
sphere { <0, 0, 0>, 0.8 pigment { rgbf 1 } finish { ambient 0 diffuse 0 reflection { 0, 1 fresnel on } conserve_energy } interior { ior 1.5 } }
