#include "core/ResultatParCode.h"

#include <QtCore/QDebug>
#include <atomic>

namespace {

struct TMessageCode {
    std::int32_t Code;
    const char* Texte; // UTF-8
};

// Texts of the codes shared by every module. Codes 2, 10, 52, 59 and 108 to 138 have none.
constexpr TMessageCode MessagesCodesStandard[] = {
    {1, "Erreur(s) sur traitement tableau"},
    {3, "Element inexistant"},
    {4, "Modification impossible"},
    {5, "Création impossible"},
    {6, "Traitements post-création en erreur"},
    {7, "Création articles par défaut en erreur"},
    {8, "Modification de cet élément interdite"},
    {9, "Suppression impossible"},
    {11, "Entité référencée inexistante"},
    {12, "Professeur référencé inexistant"},
    {13, "Classe référencée inexistante"},
    {14, "Classe prev référencée inexistante"},
    {15, "Responsable référencé inexistant"},
    {16, "Eleve référencé inexistant"},
    {17, "Groupe référencé inexistant"},
    {18, "Division référencée inexistante"},
    {19, "Calendrier inexistant"},
    {20, "Structure classe prev inexistante"},
    {21, "Classe prévisionnelle inexistante"},
    {22, "ServiceClassePrev inexistant"},
    {23, "Service prévisionnel inexistant"},
    {24, "Alignement prévisionnel inexistant"},
    {25, "Structure prévisionnel inexistante"},
    {26, "Service de répartition inexistant"},
    {27, "Professeur prévisonnel inexistant"},
    {28, "MEF inexistant"},
    {29, "Matière inexistante"},
    {30, "Période Inexistante"},
    {31, "Alternance inexistante"},
    {32, "Cours référencé inexistant"},
    {33, "RelationMatiereMef inexistante"},
    {34, "Alignement prévisionnel inexistant"},
    {35, "Discipline inexistante"},
    {36, "Pondération inexistante"},
    {37, "Niveau inexistant"},
    {38, "Modalité de cours inexistante"},
    {39, "Element existant"},
    {40, "Suppression de cet élément interdite"},
    {41, "Salle inexistante"},
    {42, "SessionRencontre référencé inexistante"},
    {43, "Professeur inexistant"},
    {44, "Ressource inexistante"},
    {45, "Ressource inexistante"},
    {46, "Eleve référencé inexistant"},
    {47, "ServiceGEP référencé inexistant"},
    {48, "Element famille référencé inexistant"},
    {49, "SousFamille référencé inexistante"},
    {50, "Famille référencé inexistante"},
    {51, "PartieDeClasse référencée inexistante"},
    {53, "ElementDuGenreRencontre référencé inexistante"},
    {54, "Responsable référencé inexistant"},
    {55, "Rencontre référencée inexistante"},
    {56, "Classe référencée inexistante"},
    {57, "GroupeDeSalles référencé inexistant"},
    {58, "Conseil de classe inexistant"},
    {60, "SessionConseil référencée inexistante"},
    {61, "Parente ou statut du cours non prévu pour ce traitement"},
    {62, "Civilite inexistante"},
    {63, "Grade inexistant"},
    {64, "Ville inexistante"},
    {65, "Provenance inexistante"},
    {66, "MotifSortie inexistant"},
    {67, "StatutEleve inexistant"},
    {68, "Situation inexistante"},
    {69, "Profession inexistante"},
    {70, "LienParente inexistant"},
    {71, "Pays inexistant"},
    {72, "Regime inexistant"},
    {73, "RegimeSorite inexistant"},
    {74, "Lieu inexistant"},
    {75, "ArticleDispo référencé inexistant"},
    {76, "Modalité affectation inexistante"},
    {77, "Modalité service inexistante"},
    {78, "Fonction prof inexistante"},
    {79, "Nature support inexistante"},
    {80, "AHE Inexistant"},
    {81, "Partition inexistante"},
    {82, "Matiere GEP Inexistante"},
    {83, "Modalite GEP Inexistante"},
    {84, "Professeur GEP Inexistant"},
    {85, "Groupe GEP Inexistant"},
    {86, "Discipline GEP Inexistante"},
    {87, "Etablissement GEP Inexistant"},
    {88, "EleveGEP Inexistant"},
    {89, "Division GEP Inexistante"},
    {90, "MEF GEP Inexistante"},
    {91, "Motif absence inexistant"},
    {92, "ResponsablesEleveGEP Inexistante"},
    {93, "Periode Session Conseil Inexistante"},
    {94, "Responsable GEP1 inexistant"},
    {95, "Responsable GEP2 inexistant"},
    {96, "Site inexistant"},
    {97, "Responsable GEP2 inexistant"},
    {98, "Code MEF Stat4 Inexistant"},
    {99, "Contrat inexistant"},
    {100, "Genre Etablissement Inexistant"},
    {101, "Etablissement Inexistant"},
    {102, "Statut Inexistant"},
    {103, "Etablissement VS Inexistant"},
    {104, "IndisponibiliteParticipantConseil inexistante"},
    {105, "IndisponibiliteConseil inexistante"},
    {106, "Etiquette Cours Inexistante"},
    {107, "RelationCoursRessource non supprimable"},
    {139, "Impossible de sauver les paramètres"},
    {140, "Responsables 1 et 2 identiques"},
    {141, "Calendrier de modèle inexistant ou non unique"},
    {142, "Cette commande n'est pas prévue pour ce modèle de calendrier"},
};

std::atomic<bool> TraceResultatOK{false};

QString Texte(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString MessageCodeStandard(std::int32_t code) {
    for (const TMessageCode& m : MessagesCodesStandard)
        if (m.Code == code) return Texte(m.Texte);
    return {};
}

QString MessageCodeSpecifique(std::int32_t module, std::int32_t code) {
    if (module == ModuleReconstructionOrdre && code == 143)
        return Texte("Erreur lors de la reconstruction de l'ordre (déserialisation nom de la table)");
    if (module == ModuleTrajets) {
        switch (code) {
        case 143:
            return Texte("Suppression impossible");
        case 144:
            return Texte("Site de départ inexistant");
        case 145:
            return Texte("Site d'arrivée inexistant");
        case 146:
            return Texte("Erreur dans le traitement de création des trajets");
        default:
            break;
        }
    }
    return {};
}

bool EstCodeSpecifique(std::int32_t code) {
    return static_cast<std::uint32_t>(code) > static_cast<std::uint32_t>(DernierCodeStandard);
}

// The error as a result by code: itself, or a module-1 wrapper of it.
IResultatParCode EnResultatParCode(const IResultat& resultat) {
    if (auto r = std::dynamic_pointer_cast<TResultatParCode>(resultat)) return r;
    return std::make_shared<TResultatParCode>(resultat);
}

} // namespace

// ---- TResultatParCode ----

TResultatParCode::TResultatParCode() : TResultatParCode(ModuleSansErreur, 0, -1) {}

TResultatParCode::TResultatParCode(std::int32_t Module, std::int32_t Code, std::int32_t Num)
    : Module(Module), Code(Code), Num(Num) {}

TResultatParCode::TResultatParCode(IResultat Enveloppe)
    : Module(ModuleEnveloppe), Code(0), Num(-1), Enveloppe(std::move(Enveloppe)) {}

bool TResultatParCode::EstCodeStandard() const {
    return Code >= 1 && Code <= DernierCodeStandard;
}

bool TResultatParCode::EstCodeSpecifique() const {
    return ::EstCodeSpecifique(Code);
}

bool TResultatParCode::EstCumul() const {
    return Module == ModuleSansErreur && Num == -1 && NombreResultats() > 0;
}

QString TResultatParCode::GetMessage() const {
    if (Module == ModuleEnveloppe) return Enveloppe ? Enveloppe->GetMessage() : QString();
    return MessageResultatParCode(Module, Code);
}

bool TResultatParCode::EstErreur() const {
    return Module != ModuleSansErreur || NombreResultats() > 0;
}

void TResultatParCode::Declencher() const {
    if (!EstErreur()) return;
    if (IResultat moi = std::const_pointer_cast<TResultat>(weak_from_this().lock()))
        throw TExceptionResultatParCode(moi);
    // Not held by a handle: the exception carries a copy of the three numbers.
    throw TExceptionResultatParCode(Module, Code, Num);
}

QString TResultatParCode::Tracer(int Niveau, bool VersDebogueur) const {
    QString texte = QString(std::max(Niveau, 0), u'-') +
                    QStringLiteral(" Module = %1 Code = %2 Num(du traiter)= %3 ")
                        .arg(static_cast<std::uint32_t>(Module))
                        .arg(static_cast<std::uint32_t>(Code))
                        .arg(static_cast<std::uint32_t>(Num)) +
                    GetMessage();
    if (VersDebogueur) {
        if (Niveau == 0) texte.prepend(QStringLiteral("!!Erreur resultat par code "));
        qDebug().noquote() << texte;
    }
    if (NombreResultats() > 0) {
        texte += QStringLiteral("\r\n");
        for (const IResultat& sous : Resultats()) {
            const auto parCode = std::dynamic_pointer_cast<TResultatParCode>(sous);
            if (!parCode) break;
            texte += QStringLiteral("\r\n") + parCode->Tracer(Niveau + 2, VersDebogueur);
        }
    }
    return texte;
}

QString MessageResultatParCode(std::int32_t Module, std::int32_t Code) {
    if (Module == ModuleSansErreur || Module == ModuleEnveloppe) return {};
    if (Code >= 1 && Code <= DernierCodeStandard) return MessageCodeStandard(Code);
    if (EstCodeSpecifique(Code)) return MessageCodeSpecifique(Module, Code);
    return {};
}

// ---- Exceptions ----

TExceptionResultatParCode::TExceptionResultatParCode(const IResultat& Resultat)
    : EResultat(Resultat ? IResultat(EnResultatParCode(Resultat)) : IResultat()) {}

TExceptionResultatParCode::TExceptionResultatParCode(std::int32_t Module, std::int32_t Code, std::int32_t Num)
    : EResultat(std::make_shared<TResultatParCode>(Module, Code, Num)) {}

IResultatParCode TExceptionResultatParCode::ResultatParCode() const {
    return std::dynamic_pointer_cast<TResultatParCode>(Resultat());
}

TExceptionInfosResultatParCode::TExceptionInfosResultatParCode(std::int32_t Code, std::int32_t Num,
                                                               std::int32_t Module)
    : TExceptionInfosResultatParCode("TExceptionInfosResultatParCode", Code, Num, Module) {}

TExceptionInfosResultatParCode::TExceptionInfosResultatParCode(const char* NomClasse, std::int32_t Code,
                                                               std::int32_t Num, std::int32_t Module)
    : ExceptionZef(QString::fromLatin1(NomClasse)), Module(Module), Code(Code), Num(Num) {}

TExceptionInfosResultatParCodeAssert::TExceptionInfosResultatParCodeAssert(std::int32_t Code,
                                                                           std::int32_t Num)
    : TExceptionInfosResultatParCode("TExceptionInfosResultatParCodeAssert", Code, Num, ModuleSansErreur) {}

TExceptionInfosRPCArticleExistant::TExceptionInfosRPCArticleExistant(std::int32_t Code, std::int32_t Num)
    : TExceptionInfosResultatParCode("TExceptionInfosRPCArticleExistant", Code, Num, ModuleSansErreur) {}

// ---- Free routines ----

bool ResultatEstOK(const IResultat& Resultat, IResultatParCode& Erreur) {
    if (!Resultat || !Resultat->EstErreur()) {
        Erreur.reset();
        return true;
    }
    Erreur = EnResultatParCode(Resultat);
    return false;
}

bool ResultatOK(const IResultat& Resultat, IResultatParCode& Erreur) {
    if (ResultatEstOK(Resultat, Erreur)) return true;
    if (TraceResultatOK.load()) {
        try {
            Erreur->Tracer(0, true);
        } catch (...) {
            // A trace never turns an error into another one.
        }
    }
    return false;
}

void ActiverTraceResultatOK(bool Actif) {
    TraceResultatOK.store(Actif);
}

bool CumulerResultat(const IResultat& Resultat, IResultatParCode& Cumul) {
    if (!Resultat || !Resultat->EstErreur()) return true;
    IResultatParCode erreur = EnResultatParCode(Resultat);
    if (Cumul)
        Cumul->AjouterResultat(erreur);
    else
        Cumul = erreur;
    return false;
}

bool CumulerResultatParCode(const IResultat& Resultat, IResultatParCode& Cumul, std::int32_t Module,
                            std::int32_t Code, std::int32_t Num) {
    IResultatParCode erreur;
    if (ResultatEstOK(Resultat, erreur)) return true;
    if (!Cumul) Cumul = std::make_shared<TResultatParCode>(Module, Code, Num);
    Cumul->AjouterResultat(erreur);
    return false;
}

void DeclencherSiErreur(const IResultat& Resultat) {
    IResultatParCode erreur;
    if (!ResultatEstOK(Resultat, erreur)) throw TExceptionResultatParCode(erreur);
}

void DeclencherErreurParCode(std::int32_t Code, std::int32_t Num) {
    if (Code == CodeArticleExistant) throw TExceptionInfosRPCArticleExistant(Code, Num);
    throw TExceptionInfosResultatParCode(Code, Num, ModuleSansErreur);
}

void DeclencherAssertionParCode(std::int32_t Code, std::int32_t Num) {
    throw TExceptionInfosResultatParCodeAssert(Code, Num);
}

IResultatParCode ResultatDepuisException(const TExceptionInfosResultatParCode& E, std::int32_t Module) {
    return std::make_shared<TResultatParCode>(Module, E.Code, E.Num);
}
