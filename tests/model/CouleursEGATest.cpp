// The EGA colour table: its ends, and the partitions' colours taken from it.
#include "model/ressources/CouleursEGA.h"
#include "model/ressources/WinPartition.h"

#include <gtest/gtest.h>

namespace cas_CouleursEGATest {

TEST(CouleursEGA, BornesEtCouleursDesPartitions) {
    EXPECT_EQ(CouleursEGA[0], 0u);
    EXPECT_EQ(CouleursEGA[15], 0xFFFFFFu);
    // The values stored in existing files for the partitions' colours.
    EXPECT_EQ(CouleurPartitionPaire, 8388736u);
    EXPECT_EQ(CouleurPartitionImpaire, 16777088u);
}

} // namespace cas_CouleursEGATest
