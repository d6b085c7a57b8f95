#include "io/description/ContraintesMatieres.h"

#include "core/ResultatParCode.h"

#include <algorithm>

QString NomIncompatibilite(TypeIncompatibiliteMatiereClasse Genre) {
    static const char* const noms[] = {"MemeDemiJournee", "MemeJournee", "DeuxJours", "SuccessionInterdite",
                                       "MaxHDemiJournee", "MaxHJournee", "Rien"};
    const auto g = std::size_t(Genre);
    return QString::fromLatin1(noms[g < 7 ? g : 6]);
}

TypeIncompatibiliteMatiereClasse IncompatibiliteDeNom(const QString& Nom) {
    for (std::uint8_t g = 0; g < 6; ++g)
        if (Nom == NomIncompatibilite(TypeIncompatibiliteMatiereClasse(g)))
            return TypeIncompatibiliteMatiereClasse(g);
    return TypeIncompatibiliteMatiereClasse::IncompatibiliteRien;
}

// ---- Graph and cliques ----

void TGrapheNonOriente::AjouterArete(std::uint32_t A, std::uint32_t B, bool Valeur) {
    if (A == B) return;
    const std::uint32_t m = std::max(A, B);
    if (lignes_.size() < std::size_t(m) + 1) lignes_.resize(std::size_t(m) + 1);
    if (lignes_[m].size() < m) lignes_[m].resize(m, false);
    lignes_[m][std::min(A, B)] = Valeur;
}

bool TGrapheNonOriente::EstArete(std::uint32_t A, std::uint32_t B) const {
    if (B < A) std::swap(A, B);
    return B < lignes_.size() && A < lignes_[B].size() && lignes_[B][A];
}

void TGrapheNonOriente::SupprimerSommets(const std::vector<std::uint32_t>& Sommets) {
    for (std::uint32_t v : Sommets) {
        supprimes_.insert(v);
        if (v < lignes_.size()) lignes_[v].clear();
        for (std::size_t w = std::size_t(v) + 1; w < lignes_.size(); ++w)
            if (v < lignes_[w].size()) lignes_[w][v] = false;
    }
}

namespace {

// One enumeration: the items are permuted in place; k chosen vertices, then the candidates up to count.
struct TContexteCliqueMatieres {
    const TGrapheNonOriente& Graphe;
    const std::function<bool(const std::vector<std::uint32_t>&)>& Traiter;
    std::vector<std::uint32_t> Items;

    bool Conclure(std::size_t Nombre) {
        if (Nombre == 1 && Graphe.EstSupprime(Items[0])) return false;
        // Not maximal when a vertex left out is adjacent to every vertex of the clique.
        for (std::size_t j = Nombre; j < Items.size(); ++j) {
            bool adjacent = true;
            for (std::size_t i = 0; i < Nombre && adjacent; ++i)
                adjacent = Graphe.EstArete(Items[j], Items[i]);
            if (adjacent) return false;
        }
        return Traiter(std::vector<std::uint32_t>(Items.begin(), Items.begin() + std::ptrdiff_t(Nombre)));
    }

    bool Etendre(std::size_t K, std::size_t Nombre) {
        if (K + 1 == Nombre) return Conclure(Nombre);
        const std::size_t k0 = K, n0 = Nombre;
        for (std::size_t i = K + 1; i < Nombre;) {
            if (!Graphe.EstArete(Items[K], Items[i])) {
                std::swap(Items[i], Items[Nombre - 1]);
                --Nombre;
            } else {
                ++i;
            }
        }
        ++K;
        if (K < Nombre ? Etendre(K, Nombre) : Conclure(Nombre)) return true;
        // The branch without the vertex at k0.
        K = k0;
        Nombre = n0;
        std::swap(Items[K], Items[Nombre - 1]);
        --Nombre;
        return K < Nombre ? Etendre(K, Nombre) : Conclure(Nombre);
    }
};

} // namespace

bool EnumererCliques(const TGrapheNonOriente& Graphe,
                     const std::function<bool(const std::vector<std::uint32_t>&)>& Traiter) {
    const std::int64_t n = Graphe.DernierSommet();
    if (n < 0) return false;
    TContexteCliqueMatieres c{Graphe, Traiter, {}};
    for (std::uint32_t v = 0; v <= std::uint32_t(n); ++v)
        c.Items.push_back(v);
    return c.Etendre(0, c.Items.size());
}

// ---- Gathering ----

void TContraintesMatieres::AjouterClique(std::uint32_t Classe, TypeIncompatibiliteMatiereClasse Genre,
                                         const std::vector<std::uint32_t>& Clique) {
    if (Clique.size() < 2) return;
    EnsembleCardinal matieres;
    matieres.AjouterValeurs(Clique);
    for (auto& c : Cliques)
        if (c.Genre == Genre && c.Matieres == matieres) {
            c.Classes.Ajouter(Classe);
            return;
        }
    TypeContrainteEnsembleClassesMatieresAbs c{Genre, matieres, {}};
    c.Classes.Ajouter(Classe);
    Cliques.push_back(c);
}

void TContraintesMatieres::AjouterContrainte(TypeIncompatibiliteMatiereClasse Genre, std::uint32_t S1,
                                             std::uint32_t Classe, std::uint32_t MaxHeures,
                                             std::uint32_t S2) {
    if (std::uint8_t(Genre) < 4) MaxHeures = 0;
    if (S1 == S2) {
        for (auto& e : parClasse_)
            if (e.Genre == Genre && e.MaxHeures == MaxHeures) {
                e.Matieres.Ajouter(S1);
                return;
            }
        TypeContrainteMatiereEnsembleAbs e{Genre, MaxHeures, {}};
        e.Matieres.Ajouter(S1);
        parClasse_.push_back(e);
        return;
    }
    // Each unordered pair once, but a forbidden succession keeps both orders.
    if (Genre != TypeIncompatibiliteMatiereClasse::IncompatibiliteSuccessionInterdite && S2 < S1) return;
    for (auto& p : Paires)
        if (p.Matiere1 == S1 && p.Matiere2 == S2 && p.Genre == Genre && p.MaxHeures == MaxHeures) {
            p.Classes.Ajouter(Classe);
            return;
        }
    TypeContrainteSuccessionMatiereMatiere p{S1, S2, {}, Genre, MaxHeures};
    p.Classes.Ajouter(Classe);
    Paires.push_back(p);
}

void TContraintesMatieres::RegrouperContraintesDeClasse(std::uint32_t Classe) {
    for (const auto& e : parClasse_) {
        const auto it = std::find_if(EnsemblesMatieres.begin(), EnsemblesMatieres.end(), [&](const auto& x) {
            return x.Genre == e.Genre && x.MaxHeures == e.MaxHeures && x.Matieres == e.Matieres;
        });
        if (it != EnsemblesMatieres.end()) {
            it->Classes.Ajouter(Classe);
            continue;
        }
        TypeContrainteClasseMatiereEnsembleAbs x{e.Genre, e.MaxHeures, e.Matieres, {}};
        x.Classes.Ajouter(Classe);
        EnsemblesMatieres.push_back(x);
    }
    parClasse_.clear();
}

void TContraintesMatieres::RassemblerClasse(std::uint32_t Classe,
                                            const std::vector<TypeContrainteMatiereClasseAbs>& Contraintes) {
    for (std::uint8_t g = 0; g < 3; ++g) {
        const auto genre = TypeIncompatibiliteMatiereClasse(g);
        TGrapheNonOriente graphe;
        for (const auto& c : Contraintes) {
            if (c.Genre != genre) continue;
            if (c.Matiere1 == c.Matiere2)
                AjouterContrainte(genre, c.Matiere1, Classe, 0, c.Matiere1);
            else
                graphe.AjouterArete(c.Matiere1, c.Matiere2, true);
        }
        EnumererCliques(graphe, [&](const std::vector<std::uint32_t>& clique) {
            AjouterClique(Classe, genre, clique);
            return false;
        });
    }
    for (std::uint8_t g = 3; g < 6; ++g)
        for (const auto& c : Contraintes)
            if (c.Genre == TypeIncompatibiliteMatiereClasse(g))
                AjouterContrainte(c.Genre, c.Matiere1, Classe, c.MaxHeures, c.Matiere2);
    RegrouperContraintesDeClasse(Classe);
}

// ---- Link ----

bool TContraintesMatieres::AccepteElement(const QString& Nom) const {
    return IncompatibiliteDeNom(Nom) != TypeIncompatibiliteMatiereClasse::IncompatibiliteRien;
}

void TContraintesMatieres::LireDepuisBase(TCorrespondanceBaseXML& C, int Slot) {
    Cliques.clear();
    Paires.clear();
    EnsemblesMatieres.clear();
    parClasse_.clear();
    const TNetContrainteMatiereClasse* table = TableDeSlot(HandlesContrainteMatiereClasse, Slot);
    if (table == nullptr || table->Handle() == nullptr) return;
    const QString matiere = QStringLiteral("Matiere"), classe = QStringLiteral("Classe");
    // Class by class in ascending record order; a rule whose subjects are not described is left out.
    for (const std::uint32_t objet : C.ListerObjetsBase(classe)) {
        std::vector<TypeContrainteMatiereClasseAbs> contraintes;
        for (const std::uint32_t n : table->ContraintesClasse(objet)) {
            TArticleContrainteMatiereClasse a{};
            if (!table->LireArticle(n, a)) continue;
            if (!C.EstDecrit(matiere, a.Matiere1) || !C.EstDecrit(matiere, a.Matiere2)) continue;
            contraintes.push_back({C.NumeroDObjetBase(matiere, a.Matiere1, 0),
                                   C.NumeroDObjetBase(matiere, a.Matiere2, 0), a.Incompatibilite,
                                   a.MaxHeures});
        }
        RassemblerClasse(C.NumeroDObjetBase(classe, objet, 0), contraintes);
    }
}

void TContraintesMatieres::CreerDansBase(TCorrespondanceBaseXML& C, int Slot) {
    if (Cliques.empty() && Paires.empty() && EnsemblesMatieres.empty()) return;
    TNetContrainteMatiereClasse* table = TableDeSlot(HandlesContrainteMatiereClasse, Slot);
    if (table == nullptr || table->Handle() == nullptr)
        throw EResultat(QStringLiteral("Description : la table des contraintes de matières manque"));
    using G = TypeIncompatibiliteMatiereClasse;
    const QString matiere = QStringLiteral("Matiere"), classe = QStringLiteral("Classe");
    // A refused order stops the whole creation, which is then undone.
    const auto creer = [&](std::uint32_t Classe, std::uint32_t M1, std::uint32_t M2, G Genre,
                           std::uint32_t MaxHeures) {
        TOrdreCreerContrainteMatiereClasse ordre(*table, Classe, M1, M2, Genre, MaxHeures, false, false,
                                                 ModeFaire);
        DeclencherSiErreur(ordre.Executer());
    };
    const auto initialiser = [&](std::uint32_t M1, std::uint32_t M2, G Genre) {
        DeclencherSiErreur(TOrdreInitialiserContrainteMatiere(*table, M1, M2, Genre, ModeFaire).Executer());
    };
    const auto objetClasse = [&](std::uint32_t c) { return c == 0 ? 0 : C.ObjetBaseDeNumero(classe, c, 0); };
    for (const auto& e : EnsemblesMatieres)
        for (int i = 0; i < e.Classes.Nombre(); ++i) {
            const std::uint32_t c = e.Classes.Element(i);
            for (int j = 0; j < e.Matieres.Nombre(); ++j) {
                const std::uint32_t s = C.ObjetBaseDeNumero(matiere, e.Matieres.Element(j), 0);
                if (c == 0 && (e.Genre == G::IncompatibiliteMemeDemiJournee ||
                               e.Genre == G::IncompatibiliteMemeJournee ||
                               e.Genre == G::IncompatibiliteMaxHDemiJournee ||
                               e.Genre == G::IncompatibiliteMaxHJournee)) {
                    // The subject's own rule: half-day kinds on MemeDemiJournee, day kinds on MemeJournee.
                    const G genre = (e.Genre == G::IncompatibiliteMemeDemiJournee ||
                                     e.Genre == G::IncompatibiliteMaxHDemiJournee)
                                        ? G::IncompatibiliteMemeDemiJournee
                                        : G::IncompatibiliteMemeJournee;
                    initialiser(s, s, genre);
                    if (e.MaxHeures != 0)
                        for (const std::uint32_t n : table->ContraintesClasse(0)) {
                            TArticleContrainteMatiereClasse a{};
                            if (!table->LireArticle(n, a) || a.Matiere1 != s || a.Matiere2 != s ||
                                a.Incompatibilite != genre)
                                continue;
                            TOrdreModifierMaxHeuresContrainteMatiereClasse ordre(*table, e.MaxHeures, ModeFaire);
                            ordre.SetArticle(n);
                            DeclencherSiErreur(ordre.Executer());
                        }
                }
                creer(objetClasse(c), s, s, e.Genre, e.MaxHeures);
            }
        }
    for (const auto& q : Cliques)
        for (int i = 0; i < q.Classes.Nombre(); ++i) {
            const std::uint32_t c = q.Classes.Element(i);
            for (int j = 0; j < q.Matieres.Nombre(); ++j)
                for (int k = j + 1; k < q.Matieres.Nombre(); ++k) {
                    const std::uint32_t s1 = C.ObjetBaseDeNumero(matiere, q.Matieres.Element(j), 0);
                    const std::uint32_t s2 = C.ObjetBaseDeNumero(matiere, q.Matieres.Element(k), 0);
                    if (c != 0) creer(objetClasse(c), s1, s2, q.Genre, 0);
                    else initialiser(s1, s2, q.Genre);
                }
        }
    for (const auto& p : Paires)
        for (int i = 0; i < p.Classes.Nombre(); ++i) {
            const std::uint32_t c = p.Classes.Element(i);
            const std::uint32_t s1 = C.ObjetBaseDeNumero(matiere, p.Matiere1, 0);
            const std::uint32_t s2 = C.ObjetBaseDeNumero(matiere, p.Matiere2, 0);
            if (c != 0) creer(objetClasse(c), s1, s2, p.Genre, p.MaxHeures);
            else initialiser(s1, s2, p.Genre);
        }
}

namespace {

EnsembleCardinal NumerosDAttributMatieres(TCorrespondanceBaseXML& C, const QDomElement& E,
                                          const QString& Attribut, const QString& Genre, bool ZeroPermis) {
    EnsembleCardinal ids;
    try {
        ids = EnsembleDepuisTexte(E.attribute(Attribut));
    } catch (const EResultat& e) {
        throw EDescriptionInvalide(E.lineNumber(), QString::fromUtf8(e.what()));
    }
    EnsembleCardinal r;
    for (int i = 0; i < ids.Nombre(); ++i) {
        const std::uint32_t id = ids.Element(i);
        if (id == 0 && ZeroPermis) {
            r.Ajouter(0);
            continue;
        }
        if (!C.IdentXMLConnu(Genre, id))
            throw EDescriptionInvalide(
                E.lineNumber(), QStringLiteral("« %1 » de <%2> désigne un élément <%3> qui n'existe pas : %4")
                                    .arg(Attribut, E.tagName(), Genre)
                                    .arg(id));
        r.Ajouter(C.NumeroDIdentXML(Genre, id));
    }
    return r;
}

} // namespace

void TContraintesMatieres::LireXML(TCorrespondanceBaseXML& C, const QDomElement& Racine) {
    const QString matiere = QStringLiteral("Matiere"), classe = QStringLiteral("Classe");
    for (QDomElement e = Racine.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const TypeIncompatibiliteMatiereClasse genre = IncompatibiliteDeNom(e.tagName());
        if (genre == TypeIncompatibiliteMatiereClasse::IncompatibiliteRien) continue;
        if (const QDomElement f = e.firstChildElement(); !f.isNull())
            throw EDescriptionInvalide(f.lineNumber(), QStringLiteral("élément inconnu <%1> dans <%2>")
                                                           .arg(f.tagName(), e.tagName()));
        std::uint32_t maxHeures = 0;
        EchangerCardinal(false, QStringLiteral("maxheures"), e, false, 0, maxHeures);
        const EnsembleCardinal classes =
            NumerosDAttributMatieres(C, e, QStringLiteral("classes"), classe, true);
        if (e.hasAttribute(QStringLiteral("matiere1"))) {
            const auto une = [&](const char* nom) {
                const EnsembleCardinal m =
                    NumerosDAttributMatieres(C, e, QString::fromLatin1(nom), matiere, false);
                if (m.Nombre() != 1)
                    throw EDescriptionInvalide(
                        e.lineNumber(),
                        QStringLiteral("« %1 » doit nommer une matière").arg(QString::fromLatin1(nom)));
                return m.Element(0);
            };
            Paires.push_back({une("matiere1"), une("matiere2"), classes, genre, maxHeures});
        } else if (e.hasAttribute(QStringLiteral("cliquematieres"))) {
            const EnsembleCardinal matieres =
                NumerosDAttributMatieres(C, e, QStringLiteral("cliquematieres"), matiere, false);
            // A clique of one subject would replay as nothing.
            if (matieres.Nombre() < 2)
                throw EDescriptionInvalide(e.lineNumber(),
                                           QStringLiteral("« cliquematieres » doit nommer au moins deux matières"));
            Cliques.push_back({genre, matieres, classes});
        } else if (e.hasAttribute(QStringLiteral("listematieres"))) {
            EnsemblesMatieres.push_back(
                {genre, maxHeures,
                 NumerosDAttributMatieres(C, e, QStringLiteral("listematieres"), matiere, false), classes});
        } else {
            throw EDescriptionInvalide(e.lineNumber(), QStringLiteral("<%1> sans matières").arg(e.tagName()));
        }
    }
}

void TContraintesMatieres::EcrireXML(TCorrespondanceBaseXML& C, QDomElement& Racine, bool) {
    const QString matiere = QStringLiteral("Matiere"), classe = QStringLiteral("Classe");
    QDomDocument d = Racine.ownerDocument();
    for (const auto& c : Cliques) {
        const EnsembleCardinal m = C.FiltrerSelection(matiere, c.Matieres),
                               k = C.FiltrerSelection(classe, c.Classes);
        if (m.Nombre() == 0 || k.Nombre() == 0) continue;
        QDomElement e = d.createElement(NomIncompatibilite(c.Genre));
        e.setAttribute(QStringLiteral("cliquematieres"), EnsembleEnTexte(m));
        e.setAttribute(QStringLiteral("classes"), EnsembleEnTexte(k));
        Racine.appendChild(e);
    }
    for (const auto& p : Paires) {
        if (!C.EstSelectionne(matiere, p.Matiere1) || !C.EstSelectionne(matiere, p.Matiere2)) continue;
        const EnsembleCardinal k = C.FiltrerSelection(classe, p.Classes);
        if (k.Nombre() == 0) continue;
        QDomElement e = d.createElement(NomIncompatibilite(p.Genre));
        e.setAttribute(QStringLiteral("classes"), EnsembleEnTexte(k));
        e.setAttribute(QStringLiteral("matiere1"), QString::number(p.Matiere1));
        e.setAttribute(QStringLiteral("matiere2"), QString::number(p.Matiere2));
        if (p.MaxHeures != 0) e.setAttribute(QStringLiteral("maxheures"), QString::number(p.MaxHeures));
        Racine.appendChild(e);
    }
    for (const auto& s : EnsemblesMatieres) {
        const EnsembleCardinal m = C.FiltrerSelection(matiere, s.Matieres),
                               k = C.FiltrerSelection(classe, s.Classes);
        if (m.Nombre() == 0 || k.Nombre() == 0) continue;
        QDomElement e = d.createElement(NomIncompatibilite(s.Genre));
        e.setAttribute(QStringLiteral("listematieres"), EnsembleEnTexte(m));
        e.setAttribute(QStringLiteral("classes"), EnsembleEnTexte(k));
        if (s.MaxHeures != 0) e.setAttribute(QStringLiteral("maxheures"), QString::number(s.MaxHeures));
        Racine.appendChild(e);
    }
}

bool TContraintesMatieres::ComparerA(TCorrespondanceBaseXML& C, const TLienRessource& Autre) {
    const auto* a = dynamic_cast<const TContraintesMatieres*>(&Autre);
    if (a == nullptr) return false;
    const MappingCardinalCardinal classes = C.CopierCorrespondance(QStringLiteral("Classe"), 4);
    const MappingCardinalCardinal matieres = C.CopierCorrespondance(QStringLiteral("Matiere"), 4);
    for (const auto& x : a->Cliques)
        if (std::none_of(Cliques.begin(), Cliques.end(), [&](const auto& y) {
                return y.Genre == x.Genre && y.Classes == ImageEnsemble(classes, x.Classes) &&
                       y.Matieres == ImageEnsemble(matieres, x.Matieres);
            }))
            return false;
    for (const auto& x : a->Paires)
        if (std::none_of(Paires.begin(), Paires.end(), [&](const auto& y) {
                return y.Matiere1 == C.NumeroCompare(QStringLiteral("Matiere"), x.Matiere1) &&
                       y.Matiere2 == C.NumeroCompare(QStringLiteral("Matiere"), x.Matiere2) &&
                       y.Classes == ImageEnsemble(classes, x.Classes);
            }))
            return false;
    for (const auto& x : a->EnsemblesMatieres)
        if (std::none_of(EnsemblesMatieres.begin(), EnsemblesMatieres.end(), [&](const auto& y) {
                return y.Genre == x.Genre && y.MaxHeures == x.MaxHeures &&
                       y.Classes == ImageEnsemble(classes, x.Classes) &&
                       y.Matieres == ImageEnsemble(matieres, x.Matieres);
            }))
            return false;
    return true;
}
