# Turns the wrapper declarations (client/generated/zprotosdecl.h) into a
# table of calls: each wrapper called with the handle and one ApiDefaults
# object per value parameter, which converts to whatever the parameter is.
/^ZORVCEXPORT\(void\) / {
  name = $0
  sub(/^ZORVCEXPORT\(void\) /, "", name)
  sub(/\(.*/, "", name)
  args = $0
  sub(/^ZORVCEXPORT\(void\) [A-Za-z0-9_]*\(/, "", args)
  n = gsub(/,/, ",", args)
  values = ""
  for (i = 0; i < n; i++) values = values ", d"
  printf "{\"%s\", [](ZorvProtoHandle h, ApiDefaults&%s) { %s(h%s); }},\n", name, (n ? " d" : ""), name, values
}
