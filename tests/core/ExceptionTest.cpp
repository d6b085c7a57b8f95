#include "core/Exception.h"
#include <gtest/gtest.h>

namespace cas_ExceptionTest {

TEST(ExceptionZef, KeepsAccentedMessage) {
    ExceptionZef e(QStringLiteral("Erreur d'écriture dans le flux"));
    EXPECT_EQ(e.message(), QStringLiteral("Erreur d'écriture dans le flux"));
    EXPECT_STREQ(e.what(), "Erreur d'\xc3\xa9"
                           "criture dans le flux");
}

} // namespace cas_ExceptionTest
