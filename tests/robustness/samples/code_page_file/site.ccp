source_codepage=USA (IBM-037)
new_codepage=Site
map=0x41 0x42
map=65,66
source_codepage=USA (IBM-037)
new_codepage=Other
map=1:2
