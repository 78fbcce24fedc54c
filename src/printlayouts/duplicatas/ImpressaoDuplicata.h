#pragma once
// The duplicatas of the calling form: the invoiced-notes screen or a
// fiscal-document manager. Text-file layouts write
// every duplicata of the run as a block of 36 lines into one file (ESC SI
// first, one ESC DC2 line after the last block), texts placed by leading
// blanks, and send the closed file to the printer port. A layout states its
// SQL, its lines and whether it marks the duplicatas printed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printlayouts/common/ImpressaoComum.h"
#include "rtl/DateTime.h"

class TF_Nota_Faturada;
namespace misc {
class TExtenso;
}
namespace rdprint {
class TextFile;
}
namespace rtl {
class TComponent;
}

namespace ImpressaoDuplicata {

using ImpressaoComum::Conteudo;

// What a duplicata layout uses of the calling form, reached through the
// caller's form variable. The invoiced-notes screen gives its own members.
// A manager gives its duplicata queries and the SQL it chose, the loading
// list of its current financial-documents row, and no file, amount-in-words
// component or text pieces: those are the run's own.
struct FonteDuplicata {
    db::TQuery* Q_Impressao_Duplicata = nullptr;
    std::string* sql_impressao_duplicata = nullptr;
    db::TQuery* Q_VerificaDovozeda = nullptr;
    db::TQuery* Q_DuplicataSemTitulo = nullptr;
    db::TQuery* Notas = nullptr;  // SEQUENCIAL_ROMANEIO of its current row
    rdprint::TextFile* F = nullptr;
    misc::TExtenso* Extenso1 = nullptr;
    std::string *extenso = nullptr, *texto1 = nullptr, *texto2 = nullptr, *texto3 = nullptr;
    // Set only for the invoiced-notes screen: the component-page layouts
    // need its duplicata component and queries.
    TF_Nota_Faturada* NotaFaturada = nullptr;

    struct Propria;
    std::shared_ptr<Propria> propria;
};

// The layout's view of the form in *Formulario; any other form (or none) is
// refused with an exception before anything is read of it.
FonteDuplicata Fonte(rtl::TComponent** Formulario);

// A form of a room above this one (a fiscal-document manager) gives its
// source through a reader its room registers: true when the form is its own.
using LeitorDeFonte = std::function<bool(rtl::TComponent* Formulario, FonteDuplicata& Fonte)>;
void RegistraLeitor(LeitorDeFonte Leitor);
// A manager's source: its duplicata queries and chosen SQL, the query whose
// current row names the loading list, the file and texts the run's own.
FonteDuplicata FonteDeManager(db::TQuery* Duplicatas, std::string* Sql, db::TQuery* VerificaDovozeda,
                              db::TQuery* SemTitulo, db::TQuery* Notas);
// The invoiced-notes screen behind the source; Layout names the firm's
// layout in the refusal a manager gets.
TF_Nota_Faturada& SoNotaFaturada(const FonteDuplicata& Fonte, const std::string& Layout);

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

// The whole run on the form: the file "Dup.txt" in the process's own
// temporary folder, rewritten; closed on any failure (nothing then goes to
// the printer). The titles are marked once the port has taken the file.
void ImprimeTexto(FonteDuplicata& Tela, const LayoutTexto& L);

// Blanks.
Conteudo Brancos(int n);
// The column after TiraEspacos.
Conteudo Aparado(std::string Campo);
// The form's texto1..texto3 (Parte 1..3) in upper case.
Conteudo Palavras(FonteDuplicata& Tela, int Parte);
// The three pieces of the amount in words at Coluna on the lines from Linha.
void PoePalavras(LayoutTexto& L, FonteDuplicata& Tela, int Linha, int Coluna);
// The values line of the text forms: note "000000", 17 blanks, value
// "###,###,##0.00", 17 blanks, title number, `Antes` blanks, due date.
std::vector<Conteudo> LinhaValores(int Antes);

// The amount in words of Valor through the form's Extenso1: `extenso` and
// its three pieces of Largura characters; with Asteriscos the words are
// followed by a blank and 135 asterisks first.
void Extenso(FonteDuplicata& Tela, double Valor, int Largura, bool Asteriscos);

// "G" -> "I" for the title (a reprint changes nothing); no commit.
void MarcaImpressa(double Titulo);

// ---- pages of the screen's duplicata component ------------------------------------
// One title as a print job of its own on RDPrintDup: Abrir, the page (which
// may go on over further pages of the job), the printer set-up (before the
// page with SetupAntes), Fechar. SeConfirmado runs when the set-up was
// confirmed, once Fechar has returned. A failure (a refusing port among
// them) drops the job, previewed or not, and SeConfirmado does not run.
void UmaPagina(TF_Nota_Faturada& Tela, bool SetupAntes, const std::function<void(rdprint::TRDprint&)>& Pagina,
               const std::function<void()>& SeConfirmado = {});

// A cell of such a page; nothing for an empty text.
using ImpressaoComum::Escreve;
// A words piece as these forms print it: folded and in upper case.
std::string PalavraDobrada(const std::string& Texto);
// The date as "02 DE MARCO DE 2026", the month by MesExtenso in upper case.
std::string DataPorExtenso(rtl::TDateTime Data);
// The tax number formatted by the person type ("J": CNPJ, else CPF); a
// number without digits raises the conversion error.
std::string Documento(const std::string& CGC, const std::string& TipoPessoa);
// "C/Apresen." for a title due on its issue date, else its due date as text.
std::string Vencimento(const db::TDataSet& Dados);

}  // namespace ImpressaoDuplicata
