// Precompiled header of the test executables: the framework's header plus GoogleTest.
#pragma once
#include "core/pch.h"
#include <QtCore/QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
