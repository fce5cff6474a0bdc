# The DOS programs are BINGLYPH.COM and GLYPHBIN.COM, run by the tests in
# DOSBox.
foreach(program binglyph glyphbin)
  string(TOUPPER ${program} capitals)
  set_target_properties(${program} PROPERTIES OUTPUT_NAME ${capitals} SUFFIX .COM)
endforeach()
