#include "engine/OrdresZEF_Assouplissement.h"

#include "database/BasesOuvertes.h"
#include "model/cours/AccesEmploiDuTemps.h"

TOrdreAssouplissement::TOrdreAssouplissement(const TAssouplissement& A)
    : numeroBase_(std::uint32_t(NumeroBaseCourante())), genre_(A.GenrePrincipal()), diagnostic_(A.Diagnostic),
      domaine_(A.Domaine) {}

IResultat TOrdreAssouplissement::Traiter() {
    TJeuDAssouplissements* jeu = G_Assouplissements();
    TAssouplissement* a =
        jeu != nullptr ? jeu->Chercher(TypeDiagnostic(diagnostic_), std::uint8_t(genre_), domaine_) : nullptr;
    if (a == nullptr) return std::make_shared<TErreurArgumentsInvalides>();
    Appliquer(*a);
    return {};
}

