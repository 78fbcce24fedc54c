#pragma once
// The duplicatas of the invoiced-notes screen. Text-file layouts write
// every duplicata of the run as a block of 36 lines into one file (ESC SI
// first, one ESC DC2 line after the last block), texts placed by leading
// blanks, and send the closed file to the printer port. A layout states its
// SQL, its lines and whether it marks the duplicatas printed.
#include <functional>
#include <string>
#include <vector>

#include "printlayouts/common/ImpressaoComum.h"

class TF_Nota_Faturada;

namespace ImpressaoDuplicata {

using ImpressaoComum::Conteudo;

// One line of the block: from Coluna on, its pieces one after the other, so
// a piece after a text of variable length moves with it.
struct Linha {
    int Numero = 0;
    int Coluna = 1;
    std::vector<Conteudo> Partes;
};

struct LayoutTexto {
    // The layout's own duplicata SQL (its whole text); none: the screen's
    // sql_impressao_duplicata with the key-0 filter and the order by note,
    // falling back to the notes without titles for a meat-trader list.
    std::function<std::string()> SQLPropria;
    bool MarcaImpressa = true;  // titles pass from "G" to "I"
    std::vector<Linha> Bloco;
};

// The whole run on the screen: the file "Dup.txt" in the working folder,
// rewritten; closed on any failure (nothing then goes to the printer).
void ImprimeTexto(TF_Nota_Faturada& Tela, const LayoutTexto& L);

// Blanks.
Conteudo Brancos(int n);
// The column after TiraEspacos.
Conteudo Aparado(std::string Campo);
// The screen's texto1..texto3 (Parte 1..3) in upper case.
Conteudo Palavras(TF_Nota_Faturada& Tela, int Parte);
// The three pieces of the amount in words at Coluna on the lines from Linha.
void PoePalavras(LayoutTexto& L, TF_Nota_Faturada& Tela, int Linha, int Coluna);
// The values line of the text forms: note "000000", 17 blanks, value
// "###,###,##0.00", 17 blanks, title number, `Antes` blanks, due date.
std::vector<Conteudo> LinhaValores(int Antes);

// The amount in words of Valor through the screen's Extenso1: `extenso` and
// its three pieces of Largura characters; with Asteriscos the words are
// followed by a blank and 135 asterisks first.
void Extenso(TF_Nota_Faturada& Tela, double Valor, int Largura, bool Asteriscos);

// "G" -> "I" for the title (a reprint changes nothing); no commit.
void MarcaImpressa(double Titulo);

}  // namespace ImpressaoDuplicata
