# Copies the real modules (FROM) into the corpus folder (TO) when present.
file(GLOB modules ${FROM}/*.DDF)
foreach(m ${modules})
  file(COPY ${m} DESTINATION ${TO})
endforeach()
