// The name rules of torvelin's archive input: which member names may be
// unpacked, the default output name, and what the module names tell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_input.h"

// Two dots count only as a whole path part, so a..b/x..DDF passes while sdts/.. fails. A backslash
// parts folders just as a slash does, and a drive letter is refused even with no slash after it.
TEST(ArchiveInput, MemberNamesThatStayInsideTheFolder) {
  const struct {
    const char *name;
    bool safe;
  } cases[] = {
      {"4711CATD.DDF", true},
      {"./4711CATD.DDF", true},
      {"sdts/4711CATD.DDF", true},
      {"a..b/x..DDF", true},
      {"../x.DDF", false},
      {"sdts/../../x.DDF", false},
      {"sdts/..", false},
      {"..\\x.DDF", false},
      {"/etc/x.DDF", false},
      {"\\x.DDF", false},
      {"C:x.DDF", false},
      {"c:\\x.DDF", false},
      {"", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(is_safe_member_name(c.name), c.safe) << c.name;
}

// Endings go whatever their case, and only from the last path part, so the dot in dir.5 plays no
// role. From .DEM.SDTS.tar only .tar is taken, since taking .DEM.SDTS as well would leave an empty
// name.
TEST(ArchiveInput, DefaultOutputNameIsTheArchivesNameWithoutItsEndings) {
  const struct {
    const char *archive;
    const char *output;
  } cases[] = {
      {"1234567.DEM.SDTS.TAR.GZ", "1234567"},
      {"data/dem/1234567.DEM.SDTS.TAR.GZ", "1234567"},
      {"1234567.dem.sdts.tgz", "1234567"},
      {"data/99/4711-lake.tgz", "4711-lake"},
      {"2021_north.tar.gz", "2021_north"},
      {"2021_south.tar.gz", "2021_south"},
      {"lake.tar.gz", "lake"},
      {"Lake.TAR", "Lake"},
      {"dir.5/lake.tgz", "lake"},
      {".DEM.SDTS.tar", ".DEM.SDTS"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(default_output_name(c.archive), c.output) << c.archive;
}

TEST(ArchiveInput, PrefixFromTheCatalogueAndCellIdsFromItsCellModules) {
  TransferNames names;
  std::string error;
  // 4711CEL0 gives the id L0, its last two characters. 9999CEL5 has another prefix and 4711CE is
  // too short, so neither adds an id.
  ASSERT_TRUE(
      find_transfer_names({"4711IDEN.DDF", "4711CEL0.DDF", "4711CATD.DDF",
                           "4711CEL1.DDF", "9999CEL5.DDF", "4711CE.DDF"},
                          &names, &error));
  EXPECT_EQ(names.prefix, "4711");
  EXPECT_EQ(names.cell_ids, (std::vector<std::string>{"L0", "L1"}));

  // Lower-case and mixed-case sets, module by module, as the run finds them.
  ASSERT_TRUE(find_transfer_names({"4711cel0.ddf", "4711catd.ddf",
                                   "4711CEL1.DDF", "4711iden.ddf"},
                                  &names, &error));
  EXPECT_EQ(names.prefix, "4711");
  // Ids keep their case and come in byte order, L (0x4C) before l (0x6C), although l0 stands first
  // in the list.
  EXPECT_EQ(names.cell_ids, (std::vector<std::string>{"L1", "l0"}));

  // The first set has no catalogue, the second has two whose prefixes differ.
  for (const std::vector<std::string> &modules :
       {std::vector<std::string>{"4711CEL0.DDF", "4711IDEN.DDF"},
        std::vector<std::string>{"4711CATD.DDF", "4712catd.ddf"}}) {
    // Cleared so that the message of the previous round cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(find_transfer_names(modules, &names, &error));
    EXPECT_NE(error.find("CATALOGUE"), std::string::npos) << error;
  }
}
