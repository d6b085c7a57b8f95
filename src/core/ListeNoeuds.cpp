#include "core/ListeNoeuds.h"

TListeChainee::~TListeChainee() {
    TMaillon* maillon = Premier;
    while (maillon) {
        TMaillon* suivant = maillon->Suivant;
        delete maillon;
        maillon = suivant;
    }
}

TListeChainee* CreerListe() {
    return new TListeChainee;
}

void LibererListe(TListeChainee*& liste) {
    delete liste;
    liste = nullptr;
}

TMaillon* CreerMaillon() {
    return new TMaillon;
}

void LibererMaillon(TMaillon* maillon, TListeChainee* liste) {
    if (!maillon) return;
    Retirer(maillon, liste);
    delete maillon;
}

bool Contient(const TMaillon* maillon, const TListeChainee* liste) {
    if (!maillon || !liste) return false;
    for (const TMaillon* m = liste->Premier; m; m = m->Suivant)
        if (m == maillon) return true;
    return false;
}

void Retirer(TMaillon* maillon, TListeChainee* liste) {
    if (!Contient(maillon, liste)) return;
    if (maillon->Precedent)
        maillon->Precedent->Suivant = maillon->Suivant;
    else
        liste->Premier = maillon->Suivant;
    if (maillon->Suivant)
        maillon->Suivant->Precedent = maillon->Precedent;
    else
        liste->Dernier = maillon->Precedent;
    maillon->Suivant = nullptr;
    maillon->Precedent = nullptr;
}

void Inserer(TMaillon* maillon, int position, TListeChainee* liste) {
    if (!maillon || !liste) return;
    // Linking a node twice would make a cycle: a node of this list is moved instead.
    Retirer(maillon, liste);
    if (position <= 1 || !liste->Premier) {
        maillon->Precedent = nullptr;
        maillon->Suivant = liste->Premier;
        if (liste->Premier)
            liste->Premier->Precedent = maillon;
        else
            liste->Dernier = maillon;
        liste->Premier = maillon;
        return;
    }
    TMaillon* occupant = Maillon(position, liste);
    if (!occupant) {
        maillon->Precedent = liste->Dernier;
        maillon->Suivant = nullptr;
        liste->Dernier->Suivant = maillon;
        liste->Dernier = maillon;
        return;
    }
    maillon->Suivant = occupant;
    maillon->Precedent = occupant->Precedent;
    occupant->Precedent->Suivant = maillon; // position > 1: the occupant has a predecessor
    occupant->Precedent = maillon;
}

TMaillon* Extraire(int position, TListeChainee* liste) {
    TMaillon* maillon = Maillon(position, liste);
    Retirer(maillon, liste);
    return maillon;
}

int Position(const TMaillon* maillon, const TListeChainee* liste) {
    if (!maillon || !liste) return 0;
    int position = 1;
    for (const TMaillon* m = liste->Premier; m; m = m->Suivant, ++position)
        if (m == maillon) return position;
    return 0;
}

TMaillon* Maillon(int position, const TListeChainee* liste) {
    if (!liste) return nullptr;
    TMaillon* m = liste->Premier;
    for (int i = 1; m && i < position; ++i)
        m = m->Suivant;
    return m;
}

int Nombre(const TListeChainee* liste) {
    int nombre = 0;
    if (liste)
        for (const TMaillon* m = liste->Premier; m; m = m->Suivant)
            ++nombre;
    return nombre;
}
