// An independent check of a placed timetable, for tests and benchmarks: it reads the course, resource
// and availability tables of a base slot and never asks the placement engine, so that a fault of the
// engine cannot hide itself.
//
// It checks that every placed course lies inside the week grid (a whole course within one day, on an
// open day), on weeks it is meant to take place; that no teacher, class, class part or room is taken
// twice at a place on a week (a group takes its classes and class parts, a class part its class and
// the parts of its other partitions, parts of one partition may run side by side; children of a parent
// course are checked at their own places); and that no course sits on a hard unavailability of itself
// or of one of its teachers, classes, class parts or rooms.
#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>

struct TVerificationEmploiDuTemps {
    std::uint64_t Cours = 0;              // courses to place (no children, status 0)
    std::uint64_t CoursPlaces = 0;
    std::uint64_t PlacesSemainesRequises = 0; // duration x weeks meant, over those courses
    std::uint64_t PlacesSemainesPlacees = 0;  // duration x weeks placed
    QStringList Fautes;                   // one line per fault found, empty when valid
    bool Valide() const { return Fautes.isEmpty(); }
};

TVerificationEmploiDuTemps VerifierEmploiDuTemps(int Slot);
