/*
 * Turns each row of the caller's query into one page and stores that slip's number on its title
 * before going on to the next. Imprime drives the loop: the form's cells make their text through
 * the Conteudo functions, which read the current row, then GravaBoleto commits and the job guard's
 * page is marked as done. The slip number lives in a counter inside Imprime, not in the rows.
 */
#include "printlayouts/bankslips/ImprimeBoletos.h"

#include <memory>

#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace ImprimeBoletos {

namespace {

void GravaBoleto(double numero, double titulo) {
    // One query object runs the update and then the commit, so the number is permanent before
    // Imprime marks the page as done.
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(
        nullptr, {"update KORVA_FIN.TITULO_RECEBER", "set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'",
                  "where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"}));
    q->ParamByName("numero_titulo_banco").SetAsFloat(numero);
    q->ParamByName("sequencial_titulo_receber").SetAsFloat(titulo);
    q->ExecSQL();
    q->SQL().SetText("commit");
    q->ExecSQL();
}

}  // namespace

void Imprime(db::TQuery** Boletos, rdprint::TRDprint** RDprint, const Formulario& F) {
    db::TQuery& q = **Boletos;
    rdprint::TRDprint& rd = **RDprint;
    q.Open();
    // Read once, so the value in later rows has no effect: a first number of 500 over three rows
    // gives 500, 501 and 502.
    double numero = q.FieldByName("numero_primeiro_boleto").AsFloat();
    q.First();
    if (F.Pagina) {
        rd.FonteTamanhoPadrao = rdprint::S12cpp;
        rd.TamanhoQteColunas = F.Pagina->Colunas;
        rd.TamanhoQteLinhas = F.Pagina->Linhas;
        if (F.Pagina->LPP) rd.TamanhoQteLPP = *F.Pagina->LPP;
    }
    // The printer is chosen once the slips are composed: a failure asks for
    // it too, to print the slips committed before.
    ImpressaoComum::GuardaJob guarda(rd, ImpressaoComum::Fecho::ComSetup);
    rd.Abrir();
    while (!q.Eof()) {
        const ImpressaoComum::Registro r{&q, numero};
        for (const Celula& c : F.Celulas) {
            const std::string texto = c.Texto(r);
            // A right-aligned cell at column 80 with an 8-character text starts at 73 and ends at
            // 80; a Desvio of -1 moves it to 72 to 79.
            const int coluna = c.Coluna + F.Desvio - (c.Direita ? rtl::Length(texto) - 1 : 0);
            ImpressaoComum::Escreve(rd, c.Linha, coluna, texto, c.Estilo);
        }
        const double titulo = q.FieldByName("sequencial_titulo_receber").AsFloat();
        if (F.LinhaNota1 > 0) {
            const std::string nota = NotaFiscal(titulo);
            ImpressaoComum::Escreve(rd, F.LinhaNota1, 1, rtl::Copy(nota, 1, 55), {rdprint::comp20});
            ImpressaoComum::Escreve(rd, F.LinhaNota2, 1, rtl::Copy(nota, 56, 111), {rdprint::comp20});
        }
        // Comes after the whole page is composed, so a failure in a cell leaves this title without
        // a number.
        GravaBoleto(numero, titulo);
        rd.MarcaConcluido();
        q.Next();
        numero += 1;
        // Tested after Next, so that no blank page follows the last slip.
        if (!q.Eof()) rd.Novapagina();
    }
    rd.Setup();
    rd.Fechar();
}

Conteudo NumeroBoleto() {
    return [](const ImpressaoComum::Registro& r) { return rtl::FormatFloat("#,##0", r.Numero); };
}

Conteudo Numero2(std::string campo) { return ImpressaoComum::Valor(std::move(campo), "#,##0.00"); }

Conteudo Moeda(std::string campo) {
    return [c = std::move(campo)](const ImpressaoComum::Registro& r) {
        return rtl::FloatToStrF(r.Dados->FieldByName(c).AsFloat(), rtl::TFloatFormat::ffCurrency, 15, 2);
    };
}

Conteudo Liga(std::vector<std::string> campos) {
    return [cs = std::move(campos)](const ImpressaoComum::Registro& r) {
        std::string s;
        // The separator depends on position, not content: an empty second field still leaves "A -
        // ".
        for (size_t i = 0; i < cs.size(); ++i) s += (i ? " - " : "") + r.Dados->FieldByName(cs[i]).AsString();
        return s;
    };
}

std::string NotaFiscal(double titulo) {
    const rtl::Variant coop = U_KORVA::RetornaConfiguracao("CODIGO_COOPERATIVA");
    if (coop.IsNullOrEmpty() || coop.AsFloat() <= 0) return {};
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(
        nullptr, {"Select Observacao2 from Korva_Fin.Titulo_Receber_Observacao ",
                  " where sequencial_titulo_receber = :seq "}));
    q->ParamByName("seq").SetAsInteger(int(titulo));
    q->Open();
    if (q->IsEmpty()) return {};
    // The first row is taken outside the loop so that "/" stands only between invoices, as in
    // "Nota Fiscal: 10/11/12". The query states no order, so they come as the database returns
    // them.
    std::string s = "Nota Fiscal: " + q->FieldByName("Observacao2").AsString();
    for (q->Next(); !q->Eof(); q->Next()) s += "/" + q->FieldByName("Observacao2").AsString();
    return s;
}

}  // namespace ImprimeBoletos
