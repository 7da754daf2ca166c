# failure_cases.sh — the runs that cannot give a DEM holding the transfer,
# one table for the native runs (run_cases.sh) and the Wine comparison
# (wine_compare.sh), which source it.
#
# Each case starts from the basic 3 × 2 transfer (failure_transfer below)
# with an old out.dem in place unless the setup makes out.dem itself, runs
# torvelin on ARGUMENTS (T001 out L0 when empty) and ends with the exit
# code and the console text given.

# The make_transfer options every case starts from.
failure_transfer=(--rows 3 --cols 2 --origin 500005,4000015)

# The old DEM a case starts with.
put_old_dem() { head -c 5000 /dev/zero | tr '\0' x >out.dem && cp out.dem old.dem; }

# Runs that cannot give a DEM holding the transfer: exit code 1 and a clear
# message.  Each starts from the basic 3 × 2 transfer, with an old out.dem
# in place unless the setup makes out.dem itself.  The DEM column says what
# becomes of the old DEM: "kept" byte for byte (the run refused, or failed
# before its DEM was whole), or "written" (the run wrote what it could); a
# file named in the "kept" column must be left as it was, one named in the
# "absent" column must not exist afterwards.  No run leaves a temporary DEM,
# and no refused run leaves a random.fil that was not there before it.
# The last column marks the cases that only the native builds can set up
# (devices, FIFOs, holes, locks, file-size limits); the Wine comparison
# runs the others too.
#   name ^ make_transfer options ^ setup ^ exit code ^ console text ^ file kept ^ file absent ^ DEM ^ arguments ^ native
failure_cases=(
  "device_output^^rm out.dem; ln -s /dev/full out.dem^1^\nERROR OPENING .DEM FILE out.dem\nreason: not a regular file\n^^^^^native"
  "fifo_output^^rm out.dem; mkfifo out.dem^1^\nERROR OPENING .DEM FILE out.dem\nreason: not a regular file\n^^^^^native"
  "folder_output^^rm out.dem; mkdir out.dem^1^\nERROR OPENING .DEM FILE out.dem\nreason: not a regular file\n^^^^"
  "broken_cell_ddr^^printf X | dd of=T001CEL0.DDF bs=1 seek=6 conv=notrunc status=none^1^\n*** ERROR READING DDR ***^^^written"
  "character_cells^--cells character^^1^\nTHE CELL MODULE GAVE 0 OF 6 CELLS^^^written"
  "long_row^--row-cells 2,3^^1^\n1 CELL RECORDS HOLD MORE THAN 2 CELLS: THE EXTRA CELLS ARE DROPPED\n^^^written"
  "short_row^--row-cells 2,1^^1^\n1 CELL RECORDS HOLD FEWER THAN 2 CELLS: THEIR ROWS END IN -9999\n^^^written"
  "extra_row^--ldef 2,2^^1^\n1 CELL RECORDS NAME A ROW OUTSIDE 1 TO 2: THEY ARE DROPPED\n^^^written"
  "repeated_row^--row-order 1,1,3^^1^\n1 CELL RECORDS NAME A ROW GIVEN BEFORE: THEY ARE DROPPED\n\n1 ROWS ARE IN NO CELL RECORD: THEY ARE WRITTEN AS -9999\n^^^written"
  "short_module^^truncate -s -3 T001CEL0.DDF^1^\n1 ROWS ARE IN NO CELL RECORD^^^written"
  "module_too_short^--ldef 300,300^^1^\nTHE GRID OF 300 ROWS AND 300 COLUMNS CLAIMS 90000 CELLS, MORE THAN THE^^random.fil^kept"
  "rows_1701^--ldef 1701,2^^1^\n1701 rows execeed the 1700 limit of the program\n^^random.fil^kept"
  "folder_not_writable^^^1^\nERROR OPENING .DEM FILE no/such/out.dem\nreason: No such file or directory\n^^random.fil^kept^T001 no/such/out L0"
  "sparse_cell_module^^truncate -s +4M T001CEL0.DDF^1^\nMODULE T001CEL0.DDF REFUSED: IT IS A SPARSE FILE\n^^random.fil^kept^^native"
  "sparse_module^^truncate -s +4M T001IREF.DDF^1^\nMODULE T001IREF.DDF REFUSED: IT IS A SPARSE FILE\n^^random.fil^kept^^native"
  "output_links_module^^rm out.dem; ln -s T001CEL0.DDF out.dem^1^\nTHE OUTPUT FILE 'out.dem' IS THE FILE 'T001CEL0.DDF': NOTHING WRITTEN\n^T001CEL0.DDF^random.fil^"
  "output_is_module^^rm out.dem; ln T001LDEF.DDF out.dem^1^\nTHE OUTPUT FILE 'out.dem' IS THE FILE 'T001LDEF.DDF': NOTHING WRITTEN\n^T001LDEF.DDF^random.fil^"
  "output_links_staging^^rm out.dem; echo old >random.fil; ln -s random.fil out.dem^1^\nTHE OUTPUT FILE 'out.dem' IS THE FILE 'random.fil': NOTHING WRITTEN\n^random.fil^^"
  "output_links_catalogue^^rm out.dem; ln -s T001CATD.DDF out.dem^1^\nTHE OUTPUT FILE 'out.dem' IS THE FILE 'T001CATD.DDF': NOTHING WRITTEN\n^T001CATD.DDF^random.fil^"
  "output_is_catalogue^^rm out.dem; ln T001CATD.DDF out.dem^1^\nTHE OUTPUT FILE 'out.dem' IS THE FILE 'T001CATD.DDF': NOTHING WRITTEN\n^T001CATD.DDF^random.fil^"
  "output_links_listed^--also-list DQHL^rm out.dem; echo quality >T001DQHL.DDF; ln -s T001DQHL.DDF out.dem^1^\nTHE OUTPUT FILE 'out.dem' IS THE FILE 'T001DQHL.DDF': NOTHING WRITTEN\n^T001DQHL.DDF^random.fil^"
  "output_is_listed^--also-list DQHL^rm out.dem; echo quality >T001DQHL.DDF; ln T001DQHL.DDF out.dem^1^\nTHE OUTPUT FILE 'out.dem' IS THE FILE 'T001DQHL.DDF': NOTHING WRITTEN\n^T001DQHL.DDF^random.fil^"
  "output_links_nowhere^^rm out.dem; ln -s T001IREF.DDF out.dem; rm T001IREF.DDF^1^\nERROR OPENING FILE T001IREF.DDF^^T001IREF.DDF^"
  "file_size_limit^^file_limit=3^1^\nERROR WRITING OUTPUT FILE 'out.dem'\n^^^kept^^native"
  "counts_below_one^--ldef -2,-3^^1^\nGRID HAS NO CELLS (-2 ROWS, -3 COLUMNS): NO PROFILES WRITTEN\n^^^written"
  "staging_is_module^^ln T001CEL0.DDF random.fil^1^\nTHE OUTPUT FILE 'random.fil' IS THE FILE 'T001CEL0.DDF': NOTHING WRITTEN\n^T001CEL0.DDF^^kept"
  "staging_link^^echo old >kept; ln -s kept random.fil^1^\nERROR OPENING Random access FILE 'random.fil'\n^kept^^kept^^native"
  "fifo_module^^rm T001IDEN.DDF; mkfifo T001IDEN.DDF^1^\nERROR OPENING FILE T001IDEN.DDF^^random.fil^kept^^native"
  "fifo_cell_module^^rm T001CEL0.DDF; mkfifo T001CEL0.DDF^1^\nCAN'T OPEN 'DEM' CELL FILE T001CEL0.DDF^^random.fil^kept^^native"
  "folder_module^^rm T001DDOM.DDF; mkdir T001DDOM.DDF^1^\nERROR OPENING FILE T001DDOM.DDF^^random.fil^kept"
  "staging_in_use^^exec 9>random.fil && flock 9^1^\nrandom.fil is in use by another run\n^^^kept^^native"
)
# Each descriptive module cut short (of a transfer of 4-byte reals, whose
# format DDSH gives): the run goes on, and ends with exit code 1.
for module in DDSH IDEN DDOM IREF XREF RSDF SPDM LDEF; do
  failure_cases+=("cut_$module^--cells real32^truncate -s -30 T001$module.DDF^1^\nERROR READING DATA RECORD SUBFIELD^^^written")
done
