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
//
// It also checks the rules a placement may never break, each from the records that set it, counting
// for a resource only the courses directly related to it, on the weeks of that relation (a course met
// through a linked resource is left out, so that a rule is never judged stricter than the engine judges it):
// - the maximum hours of a teacher or a class per morning, afternoon and day (a tolerance of half an
//   hour unless the kind's maxima are strict; the afternoon's holds the courses that start in it), and
//   over a pair of weeks A and B (no tolerance; judged on a day whose courses all run every week);
// - the teaching weights of a class or class part per morning, afternoon and day;
// - the worked half-days of a teacher (of a class too when the half-day limits apply to classes): at
//   most so many mornings and afternoons a week, never a whole day when it works by half-days;
// - the guaranteed free days and free half-days of a teacher;
// - the guaranteed days that start late and that end early, of a teacher or a class;
// - a course of a class or class part that keeps off the breaks does not straddle an active break;
// - the subject couples of a class: two subjects kept apart in a half-day or a day, or off the same and
//   neighbouring open days; the second subject of a forbidden succession not starting within the hour
//   after the first; the maximum hours of a couple per half-day and per day (a tolerance of half an hour
//   unless strict; over a pair of weeks A and B as for a teacher or class);
// - when sites may change during the day, two courses of a teacher, class or class part on one day at
//   different sites (a course's own site and its rooms') leave the trip between them free, and there is
//   a trip record between those sites; when sites change on breaks only, a break lies between them;
// - the number of site changes in a day of a teacher, class or class part (judged when every course of
//   it and of the resources tied to it has a site of its own);
// - a teacher, class or class part that takes half-board on a half-board day keeps a lunch service free
//   (unless a course that takes a service is one the engine lets take the last one).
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

// What the base does not record and the engine takes from the program's switches; the defaults are the
// engine's when those switches are unset.
struct TOptionsVerificationEmploiDuTemps {
    bool MaximaStricts[3] = {false, false, false}; // teachers, classes, subject couples
    bool DemiJourneesTravailleesClasses = false;   // the worked half-day limits also apply to classes
};

TVerificationEmploiDuTemps VerifierEmploiDuTemps(int Slot,
                                                 const TOptionsVerificationEmploiDuTemps& Options = {});
