// The classes that share courses with a class, as the calendar propagation of the classes asks them,
// and the registration of what the course tables answer the school tables.
#pragma once
#include "database/TableNet.h"

#include <cstdint>
#include <vector>

// Appends to Tableau, for the class and each of its class parts (creation order), for each of their
// relations on some school week whose course is an ordinary course (status 0), the class of each
// class resource and of each class-part resource of that course, in the course's resource order. A
// class found several times is appended each time.
void ClassesParCoursCommuns(INetBaseTables& Base, std::uint32_t Classe, std::vector<std::uint32_t>& Tableau);
// The same for each class of Classes, in order.
void ClassesParCoursCommunsDeTableau(INetBaseTables& Base, const std::vector<std::uint32_t>& Classes,
                                     std::vector<std::uint32_t>& Tableau);
// The resource of that kind has a relation with a course of that status.
bool RessourceACoursDeStatut(INetBaseTables& Base, std::uint8_t Genre, std::uint32_t Ressource,
                             std::uint8_t Statut);

// Installs the answers of the course tables: the classes through common courses and the course usage
// bits 10 and 11 of the class walks, and the re-application of a frequency's week set to the courses.
void EnregistrerServicesCours();
