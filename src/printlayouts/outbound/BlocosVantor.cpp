/*
 * Prints outbound invoices on pre-printed forms, driven by a LayoutVantor value that says where
 * each block goes. Imprime prepares the page and has ImprimeNota run the blocks of each note in a
 * fixed order. The blocks share the note's Linha and Corpo counters and the screen's query
 * components, so a block often reads what an earlier one left open or where it left the cursor.
 * The second half builds Conteudo functions, which turn a record into a cell's text, and the
 * tables and partly filled layouts that several forms share.
 */
#include "printlayouts/outbound/BlocosVantor.h"

#include <algorithm>
#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "misc/Extenso.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Dovrak.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Selvor.h"
#include "rtl/Exception.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace BlocosVantor {

using ImpressaoComum::NovaQuery;
using ImpressaoComum::Registro;

namespace {

const char* const kMascara = "###,###,##0.00";
// At full width this mask gives 12 characters, the width the summary and price cells are
// right-aligned to.
const char* const kMascaraResumo = "#,###,##0.00";
const char* const kFrase = "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ";

// Empty text never reaches the printer object, so callers can pass a field's text without testing
// it first.
void Escreve(Nota& n, int linha, int coluna, const std::string& texto) {
    if (!texto.empty()) n.RDprint.Imp(linha, coluna, texto, vcl::clNone);
}
// A box the form does not have (line 0) takes nothing.
void Escreve(Nota& n, Posicao p, const std::string& texto) {
    if (p.Linha) Escreve(n, p.Linha, p.Coluna, texto);
}

std::string Formata(const char* mascara, double v) { return rtl::FormatFloat(mascara, v); }

// A count the screen opened for its current load; a query the screen did
// not open counts nothing.
double Contagem(db::TQuery* q, const char* campo) {
    // The tests run left to right, so the field is read only from an open query that has a row. A
    // parameter query without rows therefore reads as 0 in the callers.
    return q && q->Active() && !q->IsEmpty() ? q->FieldByName(campo).AsFloat() : 0.0;
}

// Guarded like Contagem, with an empty string as the fallback; AbreFrete then passes that empty
// string on as the freight type.
std::string TextoAtual(db::TQuery* q, const char* campo) {
    return q && q->Active() && !q->IsEmpty() ? q->FieldByName(campo).AsString() : std::string();
}

}  // namespace

// Block 3.
bool SuframaValido(const Nota& n) {
    const db::TQuery& d = n.Dados;
    // All three conditions must hold: a flag other than 0, a registration number, and an issue
    // date not later than the expiry date. Equal dates still count as valid, because only a later
    // issue date fails the test.
    return d.FieldByName("VALIDA_SUFRAMA").AsFloat() != 0 && !d.FieldByName("SUFRAMA").IsNull() &&
           !(d.FieldByName("DATA_EMISSAO").AsDateTime() > d.FieldByName("DATA_VALIDADE_SUFRAMA").AsDateTime());
}

namespace {

// The amount in words: its slices of 80 from the block's line; the line the
// last one took.
int Extenso(Nota& n, const LayoutVantor& L) {
    TF_Nota_Faturada& t = n.Tela;
    // The component turns the value into words, so its Text is read only after SetValue. The
    // upper-case result also stays in the screen's extenso.
    t.Extenso1->SetValue(n.Numero("valor_total"));
    t.extenso = rtl::AnsiUpperCase(t.Extenso1->Text());
    const int fatias = ImpressaoComum::ImprimePartes(n.RDprint, L.Extenso.Linha, L.Extenso.Coluna,
                                                     U_Geral::TrocaCaracteresEspeciais(t.extenso), 80, 3);
    return L.Extenso.Linha + std::max(fatias - 1, 0);
}

std::string Alinha(const std::string& texto, int largura) {
    return largura > 0 ? U_Geral::AlinhaDireita(texto, largura) : texto;
}

}  // namespace

// Block 5.
int Parcelas(Nota& n, const LayoutVantor& L, int linha) {
    db::TQuery* q = n.Tela.Q_Fatura;
    // Closed first so that Open runs again with this note's key; a query left open would still
    // hold the previous note's titles.
    q->Close();
    q->ParamByName("Sequencial_Nota_Saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    q->First();
    if (L.ParcelasProprias) return L.ParcelasProprias(n, *q);
    const auto& dl = L.LinhasParcela;
    const auto& w = L.LargurasParcela;
    size_t contador = 0;
    int ultima = 0;
    for (; !q->Eof(); q->Next()) {
        // Every title is read; the form has room for the first few.
        if (++contador > L.Parcelas.size()) continue;
        const Parcela& p = L.Parcelas[contador - 1];
        const int l = linha + p.Linha;
        Escreve(n, l + dl[0], p.Numero, Alinha(q->FieldByName("numero_titulo").AsString(), w[0]));
        Escreve(n, l + dl[1], p.Vencimento, Alinha(ImpressaoComum::TextoCampo(q->FieldByName("data_vencimento")), w[1]));
        Escreve(n, l + dl[2], p.Valor, Alinha(Formata(kMascara, q->FieldByName("valor").AsFloat()), w[2]));
        // Keeps the lowest line used by any instalment, not just the last one's. It stays 0 when
        // no title is printed, which leaves the body at its normal start in Itens.
        ultima = std::max(ultima, l + std::max({dl[0], dl[1], dl[2]}));
    }
    return ultima;
}

db::TQuery& AbreItens(Nota& n) {
    TF_Nota_Faturada& t = n.Tela;
    // Q_Fatura is closed here, so whatever needs the titles has to run before the items are
    // opened.
    t.Q_Fatura->Close();
    db::TQuery* q = t.Q_Item_Nota;
    q->Close();
    q->SQL().Clear();
    // The SQL comes from Q_Item_Nota_Frig but runs in Q_Item_Nota, the query the freight, price
    // and stub steps read later. The text goes in before the parameter, which belongs to that
    // text.
    q->SQL().SetText(t.Q_Item_Nota_Frig->SQL().Text());
    q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    q->First();
    return *q;
}

namespace {

// Block 6: product rows, text rows, observations of the body, below the
// instalments' last line.
void Itens(Nota& n, const LayoutVantor& L, bool suframa, int parcelas) {
    TF_Nota_Faturada& t = n.Tela;
    db::TQuery* q = &AbreItens(n);
    n.Linha = std::max(L.LinhaItens, parcelas);
    n.Corpo = n.Linha - L.LinhaItens;
    for (; !q->Eof(); q->Next()) {
        ++n.Linha;
        ++n.Corpo;
        // A row is one of three kinds, tested in this order: with a product code it is a product,
        // without code or observation it is a text row, and otherwise it is an observation.
        if (!q->FieldByName("codigo_produto").IsNull()) {
            const Registro r = n.DoItem();
            ImpressaoComum::Imprime(n.RDprint, L.Produto, r, n.Linha);
            if (!suframa) ImpressaoComum::Imprime(n.RDprint, L.ProdutoSemSuframa, r, n.Linha);
        } else if (q->FieldByName("observacao_corpo").IsNull()) {
            const std::string descricao = q->FieldByName("DESCRICAO").AsString();
            // The "." test only holds back the description; a total on the same row is still
            // printed below.
            if (!(L.PontoSemDescricao && descricao == "."))
                Escreve(n, n.Linha, L.ColunaDescricao, rtl::Copy(descricao, 1, L.LarguraDescricao));
            const double total = q->FieldByName("TOTAL_ITEM").AsFloat();
            // Only a positive total prints; zero or a negative one leaves the column blank.
            if (total > 0) Escreve(n, n.Linha, L.ColunaTotalSemProduto, t.RetRec(Formata(kMascara, total), 10));
        } else {
            ImprimeObservacaoLinhas(n, q->FieldByName("observacao_corpo").AsString(), L.Obs);
            const double desconto = q->FieldByName("DESCONTO_SUFRAMA").AsFloat();
            // The discount goes on the line where the counter stands once the observation has been
            // printed, so this write must stay after that call.
            if (desconto != 0)
                Escreve(n, n.Linha, L.ColunaTotalSemProduto,
                        ImpressaoNotaSaida::EspacosDireita(Formata(kMascara, desconto), 10));
        }
    }
}

}  // namespace

bool PorDovozeda(TF_Nota_Faturada& t) {
    // Either count is enough. A counting query that is missing, closed or empty gives 0, so with
    // neither available the answer is false.
    return Contagem(t.Q_VerificaDovozeda, "quantidade") > 0 || Contagem(t.Q_VerificaDistribuicao, "Quantidade") > 0;
}

db::TQuery& AbreObservacoes(Nota& n) {
    TF_Nota_Faturada& t = n.Tela;
    db::TQuery* q = t.Q_Observacao;
    q->Close();
    q->SQL().Clear();
    // Only the SQL text of the chosen query is used; it runs in Q_Observacao. Both texts need a
    // sequencial_nota_saida parameter, because it is set whichever one was chosen.
    q->SQL().SetText((PorDovozeda(t) ? t.Q_ObservacaoDovozeda : t.Q_Observacao_MetodoC)->SQL().Text());
    q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    q->First();
    return *q;
}

namespace {

// Blocks 7 and 8, then the body limit.
void Observacoes(Nota& n, const LayoutVantor& L) {
    // Moves only Linha; this step is not added to Corpo and so does not count against the form's
    // limit.
    ++n.Linha;
    db::TQuery* q = &AbreObservacoes(n);
    for (; !q->Eof(); q->Next()) ImprimeObservacaoPartes(n, q->FieldByName("OBSERVACAO").AsString(), L.Obs);
    // With the default of 19, a body of 18 lines gets the extra line and one of 19 does not. Corpo
    // starts at 0 or more, so a setting of 0 can never match.
    if (n.Corpo < L.LinhaEmBranco) ++n.Linha;
    const double frete = n.Numero("FRETE");
    if (L.FraseFrete && frete > 0) {
        // The freight sentence counts as a body line, so it can be the one that takes the note
        // over LimiteCorpo.
        ++n.Corpo;
        Escreve(n, n.Linha, L.ColunaFrase ? L.ColunaFrase : L.ColunaDescricao, kFrase + Formata("#,###,##0.00", frete));
    }
    // Tested once the body has been printed, so that rows, observations, pushed-down lines and the
    // freight sentence are all counted. With a limit of 20, Corpo 20 passes and 21 calls
    // RecusaLimite.
    if (n.Corpo > L.LimiteCorpo) ImpressaoNotaSaida::RecusaLimite();
}

}  // namespace

db::TQuery& AbreFrete(Nota& n) {
    TF_Nota_Faturada& t = n.Tela;
    t.Q_Frete->Close();
    t.Q_Frete->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    // The item query stands on its last row.
    t.Q_Frete->ParamByName("TIPO_FRETE").SetAsString(TextoAtual(t.Q_Item_Nota, "tipo_frete"));
    t.Q_Frete->Open();
    return *t.Q_Frete;
}

// Block 9: the billing parameters of the user's company and the freight
// table of the note's destination decide the freight box.
void ParametrosEFrete(Nota& n, const LayoutVantor& L) {
    TF_Nota_Faturada& t = n.Tela;
    // Q_Parametros stays open after this block because Fiscal reads PERCENTUAL_BASE from it, so
    // this must run first. It must also run before Pautas, which moves the item cursor that
    // AbreFrete reads.
    t.Q_Parametros->Close();
    t.Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(U_KORVA::RetornaEmpresa().AsFloat());
    t.Q_Parametros->Open();
    AbreFrete(n);
    const bool freteTabela = !t.Q_Frete->IsEmpty() && t.Q_Frete->FieldByName("tipo_frete").AsFloat() == 1;
    const bool imprimeFrete = Contagem(t.Q_Parametros, "imprime_frete_nota") != 0;
    // Either condition alone is enough to print the note's freight: the company's parameter or a
    // freight table of type 1. "0,00" appears only when both fail, and a missing parameter row
    // counts as off.
    Escreve(n, L.Frete, !imprimeFrete && !freteTabela ? std::string("0,00") : Formata(kMascara, n.Numero("frete")));
    Escreve(n, L.Seguro, "0,00");
}

// Block 10.
void Firma(Nota& n, const LayoutVantor& L) {
    db::TQuery* nf = n.Tela.Q_Nota_Fiscal;
    // Without a position on the form, a current row in Q_Nota_Fiscal or a SIF number, the whole
    // sentence is left out.
    if (!L.Firma.Linha || !nf->Active() || nf->IsEmpty() || nf->FieldByName("SIF").IsNull()) return;
    const double empresa = nf->FieldByName("CODIGO_EMPRESA").AsFloat();
    std::string nome = nf->FieldByName("RAZAO_SOCIAL_EMPRESA").AsString();
    // The row's own legal name is the default, and a matching entry in Produtoras replaces it. If
    // a company were listed twice, the last entry would win.
    for (const auto& [codigo, razao] : L.Produtoras)
        if (codigo == empresa) nome = razao;
    const std::string frase = "MERCADORIA PRODUZIDA POR " + nome + " SIF " + nf->FieldByName("SIF").AsString();
    if (L.LarguraFirma > 0)
        ImpressaoComum::ImprimePartes(n.RDprint, L.Firma.Linha, L.Firma.Coluna, U_KORVA::JuntaLinhas(frase),
                                      L.LarguraFirma, 3);
    else
        Escreve(n, L.Firma, frase);
}

namespace {

// Block 12.
void Resumo(Nota& n, const LayoutVantor& L) {
    db::TQuery* q = n.Tela.Q_Resumo;
    q->Close();
    q->ParamByName("Sequencial_nota_saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    n.Linha = L.LinhaResumo;
    const auto& c = L.ColunasResumo;
    for (q->First(); !q->Eof(); q->Next()) {
        ++n.Linha;
        // Written inside the loop, so a note without summary rows gets no heading; further rows
        // write the same text at the same place.
        Escreve(n, L.CabecalhoResumo, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
        Escreve(n, n.Linha, c[0], U_Geral::AlinhaDireita(q->FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
        Escreve(n, n.Linha, c[1],
                U_Geral::AlinhaDireita(Formata(kMascaraResumo, q->FieldByName("BASE_CALCULO").AsFloat()), 12));
        Escreve(n, n.Linha, c[2],
                U_Geral::AlinhaEsquerda(q->FieldByName("OBSERVACAO").AsString(), L.LarguraObservacaoResumo));
        Escreve(n, n.Linha, c[3],
                U_Geral::AlinhaDireita(Formata(kMascaraResumo, q->FieldByName("IMPOSTO_DEBITADO").AsFloat()), 12));
        Escreve(n, n.Linha, c[4], Formata("##0.00", q->FieldByName("Aliquota").AsFloat()));
    }
}

// Block 13: the items sold below their fiscal price, at most 12.
void Pautas(Nota& n, const LayoutVantor& L) {
    TF_Nota_Faturada& t = n.Tela;
    const LayoutVantor::PautaFiscal& P = L.Pauta;
    std::unique_ptr<db::TQuery> tabela(
        NovaQuery(nullptr, {"SELECT " + L.Marca + " C.tabela_pauta  ", "  FROM korva.config_korva C"}));
    tabela->Open();
    // Without a configuration row the price table's number is an empty Variant, and that is what
    // each item's query then receives.
    const rtl::Variant numero = tabela->IsEmpty() ? rtl::Variant() : tabela->FieldByName("tabela_pauta").Value();
    int linha = P.Cabecalho;
    int entradas = 0;
    int colunas = 0;
    bool titulo = false;
    int codigo = P.ColunaCodigo;
    int preco = P.ColunaPreco;
    db::TQuery* itens = t.Q_Item_Nota;
    db::TQuery* q = t.Q_VerificaPauta;
    // Walks Q_Item_Nota again from the start and leaves it at its end, so later readers must
    // position it themselves, as CanhotoItens does.
    for (itens->First(); !itens->Eof(); itens->Next()) {
        q->Close();
        q->ParamByName("Sequencial_Produto").SetValue(itens->FieldByName("Sequencial_Produto").Value());
        q->ParamByName("Sequencial_Tabela_Preco").SetValue(numero);
        q->Open();
        // An item is listed only when the table price is strictly above the price sold: 10.00
        // against 9.50 is listed, 10.00 against 10.00 is not. No price row means no entry.
        if (q->IsEmpty() || !(q->FieldByName("PRECO").AsFloat() > itens->FieldByName("VALOR_UNITARIO").AsFloat()))
            continue;
        // Counts each item that qualifies, including those that find no room, while the loop still
        // runs to the last item.
        ++entradas;
        // linha is the last line used, so it must still be below Ultima for one more entry to fit.
        if (!(linha < P.Ultima && entradas <= 12 && (P.Colunas == 0 || colunas < P.Colunas))) continue;
        // The comparison uses the old value and then steps on. With Cabecalho 50 and Ultima 54,
        // the first item prints the heading on 50 and itself on 51, and the next three fill 52 to
        // 54.
        if (linha++ == P.Cabecalho) {
            if (!titulo) Escreve(n, P.Cabecalho - 1, P.ColunaCodigo, "Pauta Fiscal:");
            titulo = true;
            Escreve(n, P.Cabecalho, codigo, "Produto   Valor Pauta");
        }
        Escreve(n, linha, codigo, U_Geral::AlinhaDireita(itens->FieldByName("CODIGO_PRODUTO").AsString(), 7));
        Escreve(n, linha, preco, U_Geral::AlinhaDireita(Formata(kMascaraResumo, q->FieldByName("PRECO").AsFloat()), 12));
        // After an entry on the last line, the next one starts a new column Passo further right.
        // If Reinicio equals Cabecalho the column heading is printed again there; from any other
        // line the entries go on without one. The "Pauta Fiscal:" title prints once.
        if (linha + 1 > P.Ultima) {
            linha = P.Reinicio;
            codigo += P.Passo;
            preco += P.Passo;
            ++colunas;
        }
    }
}

}  // namespace

// Block 11.
void Fiscal(Nota& n, const LayoutVantor& L, bool suframa) {
    // A valid registration replaces the ICMS summary and the fiscal prices altogether; they are
    // alternatives on the form.
    if (suframa) {
        if (!n.Dados.FieldByName("SUFRAMA").IsNull())
            Escreve(n, L.Suframa, "CADASTRO SUFRAMA Nº " + n.Texto("SUFRAMA"));
        return;
    }
    if (n.Texto("UF_CLIENTE").empty()) return;
    // Relies on ParametrosEFrete having opened Q_Parametros. A percentage of 0 prints the summary,
    // and so does a parameter query with no row.
    if (L.LinhaResumo && Contagem(n.Tela.Q_Parametros, "PERCENTUAL_BASE") == 0) Resumo(n, L);
    if (L.Pauta.Cabecalho) Pautas(n, L);
}

// Block 14: a line after another, as many as the form takes.
void Classificacoes(Nota& n, const LayoutVantor& L) {
    // An empty column list must stop here, because porLinha would be 0 and the division and
    // remainder below would divide by zero.
    if (!L.LinhaClassificacoes || L.ColunasClassificacoes.empty()) return;
    std::unique_ptr<db::TQuery> q = AbreClassificacoes(n, L.Marca);
    const auto& colunas = L.ColunasClassificacoes;
    const int porLinha = int(colunas.size());
    int k = 0;
    // Fills each line from left to right: with three columns, k = 4 goes one line down in the
    // second column. A limit of 0 switches the count test off.
    for (q->First(); !q->Eof() && (L.LimiteClassificacoes == 0 || k < L.LimiteClassificacoes); q->Next(), ++k)
        Escreve(n, L.LinhaClassificacoes + k / porLinha, colunas[size_t(k % porLinha)],
                q->FieldByName("Codigo_Classificacao").AsString() + "-" + q->FieldByName("Classificacao_Fiscal").AsString());
}

// Block 15.
void Motorista(Nota& n, const LayoutVantor& L) {
    if (!L.Motorista.Linha) return;
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {" SELECT " + L.Marca + " R.SEQUENCIAL_ROMANEIO, ",
                                                      "        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA ",
                                                      "   FROM KORVA_VEN.ROMANEIO R, ",
                                                      "        KORVA_RH.FUNCIONARIO F",
                                                      "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO ",
                                                      "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO "}));
    q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(n.Numero("SEQUENCIAL_ROMANEIO"));
    q->Open();
    // The join returns a row only when the trip exists and its driver is found among the
    // employees; otherwise the line stays blank.
    if (!q->IsEmpty())
        Escreve(n, L.Motorista,
                rtl::Copy("Motorista: " + q->FieldByName("NOME_MOTORISTA").AsString(), 1, L.LarguraMotorista));
}

namespace {

// The stub's product list: a line per item row, empty for the text rows.
void CanhotoItens(Nota& n, const LayoutVantor& L) {
    db::TQuery* q = n.Tela.Q_Item_Nota;
    int linha = L.LinhaCanhotoItens;
    for (q->First(); !q->Eof(); q->Next()) {
        // The line moves on before the test, so a text row leaves a gap and product rows keep the
        // spacing of the item list. The first row is one line below LinhaCanhotoItens.
        ++linha;
        if (!q->FieldByName("codigo_produto").IsNull())
            ImpressaoComum::Imprime(n.RDprint, L.CanhotoProduto, n.DoItem(), linha);
    }
}

void ImprimeNota(Nota& n, const LayoutVantor& L) {
    // The numbering runs before the header is printed from the note's record.
    ImpressaoNotaSaida::NumeraEReserva(n, L.MarcaNumeracao);
    ImpressaoComum::Imprime(n.RDprint, L.Cabecalho, n.DaNota());
    // Worked out once and handed to both Itens and Fiscal, so the cells left out of the product
    // rows and the fiscal block follow the same answer.
    const bool suframa = SuframaValido(n);
    // Comes before Parcelas reopens Q_Fatura, so the instalments are read after the titles have
    // been renumbered.
    ImpressaoNotaSaida::RenumeraTitulos(n);
    int parcelas = L.LinhaParcelas;
    if (L.Extenso.Linha > 0) {
        const int ultima = Extenso(n, L);
        // A layout's own LinhaParcelas wins; only when it is 0 do the instalments start from the
        // line the amount in words reached.
        if (!parcelas) parcelas = ultima;
    }
    // Parcelas is an argument, so it finishes before the body of Itens starts. That order matters
    // twice: its last line sets where the body begins, and AbreItens closes Q_Fatura.
    Itens(n, L, suframa, Parcelas(n, L, parcelas));
    Observacoes(n, L);
    ParametrosEFrete(n, L);
    ImpressaoComum::Imprime(n.RDprint, L.Totais, n.DaNota());
    if (L.AposTotais) L.AposTotais(n);
    Firma(n, L);
    Fiscal(n, L, suframa);
    Classificacoes(n, L);
    Motorista(n, L);
    ImpressaoComum::Imprime(n.RDprint, L.Canhoto, n.DaNota());
    if (L.LinhaCanhotoItens > 0) CanhotoItens(n, L);
    // Kept last, so an exception thrown by any earlier block leaves the note without this update.
    ImpressaoNotaSaida::GravaImpressao(n);
}

}  // namespace

void Imprime(const LayoutVantor& L, TF_Nota_Faturada** f) {
    // Takes the address of the form variable, so both that pointer and the form behind it must be
    // set.
    TF_Nota_Faturada& t = **f;
    ImpressaoNotaSaida::ConfiguraPagina(*t.RDprint, L.Pagina);
    ImpressaoNotaSaida::AbreImpressao(t);
    ImpressaoNotaSaida::PorNota(t, *t.RDprint, [&](Nota& n) { ImprimeNota(n, L); });
}

namespace {
const db::TField& F(const Registro& r, const char* nome) { return r.Dados->FieldByName(nome); }
bool Estrangeiro(const Registro& r) { return F(r, "tipo_pessoa").AsString() == "E"; }
}  // namespace

Conteudo CGCCliente() {
    return [](const Registro& r) {
        return Estrangeiro(r) ? std::string("00.000.000/0000-00")
                              : ImpressaoComum::CortaCGC(F(r, "CGC_CLIENTE").AsString(), F(r, "tipo_pessoa").AsString());
    };
}

Conteudo InscricaoCliente() {
    return [](const Registro& r) {
        return Estrangeiro(r) ? std::string("ISENTO") : F(r, "INSCRICAO_ESTADUAL_CLIENTE").AsString();
    };
}

Conteudo CodigoOperacao() {
    return [](const Registro& r) {
        // Trimmed first, since leading blanks would shift the position where the dot goes in. An
        // empty code comes out as a lone ".".
        const std::string c = rtl::Trim(F(r, "CODIGO_NATUREZA_OPERACAO").AsString());
        return rtl::Copy(c, 1, 1) + "." + rtl::Copy(c, 2, 15);
    };
}

Conteudo Moeda(std::string Campo) { return ImpressaoComum::Valor(std::move(Campo), kMascara); }
Conteudo ValorItem(std::string Campo) { return ImpressaoComum::ValorR(std::move(Campo), kMascara, 10); }
Conteudo CodigoProduto() { return ImpressaoComum::ValorR("CODIGO_PRODUTO", "#######", 7); }
Conteudo Quantidade() {
    return ImpressaoComum::Se(ImpressaoComum::NaoZero("QUANTIDADE"), ImpressaoComum::ValorR("QUANTIDADE", "00#.###", 7));
}
Conteudo Peso() {
    return ImpressaoComum::Se(ImpressaoComum::Nulo("CODIGO_UNIDADE_MEDIDA_FATURAM"),
                              ImpressaoComum::ValorR("PESO_LIQUIDO", "#####.00", 7));
}
Conteudo PesoOuQuantidade() {
    return ImpressaoComum::Escolhe(ImpressaoComum::Nulo("CODIGO_UNIDADE_MEDIDA_FATURAM"),
                                   ImpressaoComum::ValorR("PESO_LIQUIDO", "#####.00", 7),
                                   ImpressaoComum::ValorR("QUANTIDADE", "00#.###", 7));
}
Tabela LinhaProduto(const ColunasProduto& c) {
    using ImpressaoComum::Padrao;
    return {
        {0, c.Codigo, Padrao, CodigoProduto()},
        {0, c.Descricao, Padrao, ImpressaoComum::Campo("DESCRICAO", 45)},
        {0, c.Quantidade, Padrao, Quantidade()},
        {0, c.Situacao, Padrao, ImpressaoComum::Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, c.Unidade, Padrao, ImpressaoComum::Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, c.Peso, Padrao, ImpressaoComum::ValorR("PESO_LIQUIDO", "#####.00", 7)},
        {0, c.Unitario, Padrao, ValorItem("VALOR_UNITARIO")},
        {0, c.Total, Padrao, ValorItem("TOTAL_ITEM")},
    };
}

LayoutVantor FormaLarga(const ColunasProduto& Produto, int ColunaAliquota) {
    // Fills only what these forms share. The caller still has to set the lines, such as
    // LinhaItens, LinhaParcelas and the header, which stay at their defaults.
    LayoutVantor L;
    L.Pagina = {100, 165, rdprint::Oito, rdprint::S20cpp, true};
    // Number, due date and value share one column in each instalment, so the form must give
    // LinhasParcela three different offsets. With the default zeros the three would print over
    // each other.
    L.Parcelas = {{0, 59, 59, 59}, {0, 85, 85, 85}, {0, 113, 113, 113}, {0, 139, 139, 139}};
    L.LargurasParcela = {20, 20, 20};
    L.ColunaDescricao = 20;
    L.LarguraDescricao = 40;
    L.PontoSemDescricao = true;
    L.ColunaTotalSemProduto = 145;
    L.Produto = LinhaProduto(Produto);
    L.ProdutoSemSuframa = {{0, ColunaAliquota, ImpressaoComum::Padrao, Aliquota()}};
    L.Obs.Largura = 133;
    L.Obs.Coluna = 20;
    L.LinhaEmBranco = 0;
    L.FraseFrete = false;
    L.LimiteCorpo = 20;
    return L;
}

Tabela CabecalhoLargo(const LinhasCabecalho& l) {
    using namespace ImpressaoComum;
    return {
        {l.Natureza, 12, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {l.Natureza, 58, Padrao, CodigoOperacao()},
        {l.Cliente, 12, Padrao, Campo("NOME_CLIENTE")},
        {l.Cliente, 110, Padrao, CGCCliente()},
        {l.Cliente, 149, Padrao, Campo("DATA_EMISSAO")},
        {l.Endereco, 12, Padrao, Campo("ENDERECO_CLIENTE")},
        {l.Endereco, 86, Padrao, Campo("BAIRRO_CLIENTE")},
        {l.Endereco, 120, Padrao, Campo("CEP_CLIENTE")},
        {l.Saida, 149, Padrao, Campo("DATA_SAIDA")},
        {l.Cidade, 12, Padrao, Campo("CIDADE_CLIENTE")},
        {l.Cidade, 66, Padrao, Campo("FONE_CLIENTE")},
        {l.Cidade, 97, Padrao, Campo("UF_CLIENTE")},
        {l.Cidade, 104, Padrao, InscricaoCliente()},
    };
}

void TotaisLargos(LayoutVantor& L, int Linha, int LinhaFrete, bool Substituicao) {
    using namespace ImpressaoComum;
    // Freight and insurance are positions and not cells of Totais, because ParametrosEFrete
    // decides what goes into the freight box.
    L.Frete = {LinhaFrete, 23};
    L.Seguro = {LinhaFrete, 52};
    // This assignment replaces the whole table, so rows added to L.Totais before this call would
    // be lost.
    L.Totais = {
        {Linha, 23, Padrao, Moeda("BASE_ICMS")},
        {Linha, 52, Padrao, Moeda("IMPOSTO_ICMS")},
        {Linha, 83, Padrao, Substituicao ? Moeda("BASE_ICMS_SUBSTITUICAO") : Fixo("0,00")},
        {Linha, 111, Padrao, Substituicao ? Moeda("IMPOSTO_ICMS_SUBSTITUICAO") : Fixo("0,00")},
        {Linha, 141, Padrao, Moeda("total_produtos")},
        {LinhaFrete, 83, Padrao, Moeda("despesas_acessorias")},
        {LinhaFrete, 111, Padrao, Moeda("VALOR_TOTAL_IPI")},
        {LinhaFrete, 141, Padrao, Moeda("valor_total")},
    };
}

void TransportadorLargo(LayoutVantor& L, int Linha, int ColunaTipoFrete, int LinhaEndereco, int LinhaVolumes) {
    using namespace ImpressaoComum;
    // Appends to the table, so it must be called after TotaisLargos.
    L.Totais.insert(L.Totais.end(), {
        {Linha, 12, Padrao, Campo("razao_social_transportadora")},
        {Linha, ColunaTipoFrete, Padrao, Campo("tipo_frete")},
        {Linha, ColunaTipoFrete + 5, Comp12, Campo("PLACA_VEICULO")},
        {Linha, 133, Padrao, Campo("cgc_transportadora")},
        {LinhaEndereco, 12, Padrao, Campo("endereco_transportadora")},
        {LinhaEndereco, 87, Padrao, Campo("cidade_transportadora")},
        {LinhaEndereco, 127, Padrao, Campo("uf_transportadora")},
        {LinhaEndereco, 133, Padrao, Campo("inscricao_estadual_transp")},
        {LinhaVolumes, 15, Padrao, Volumes()},
        {LinhaVolumes, 28, Padrao, Campo("especie_volumes")},
        {LinhaVolumes, 59, Padrao, Campo("marca")},
        {LinhaVolumes, 120, Padrao, Valor("peso_bruto", "###.00")},
        {LinhaVolumes, 141, Padrao, Valor("peso_liquido", "###.00")},
    });
}

std::vector<std::pair<double, std::string>> ProdutorasVantor() {
    return {{2, "VANTOR ALIMENTOS S.A."}, {6, "VANTOR CARNES DO NORTE LTDA"}};
}

Conteudo Aliquota() { return ImpressaoComum::Valor("ALIQUOTA_ICMS", "#0.0"); }
Conteudo Volumes() {
    return ImpressaoComum::Se(ImpressaoComum::NaoZero("quantidade_volumes"), ImpressaoComum::Campo("quantidade_volumes"));
}
Conteudo CGCTransportadora() {
    return [](const Registro& r) {
        std::string c = F(r, "cgc_transportadora").AsString();
        // Tested before the person type, so a placeholder "." is not formatted as a tax number. A
        // type other than "J" or "F" also leaves the number as stored.
        if (c == ".") return c;
        const std::string tipo = F(r, "tipo_pessoa_transp").AsString();
        if (tipo == "J") return U_KORVA::FormataCNPJ(c);
        if (tipo == "F") return U_KORVA::FormataCPF(c);
        return c;
    };
}

Conteudo Pedido() { return ImpressaoComum::Junta({ImpressaoComum::Fixo("Pedido No. - "), ImpressaoComum::Campo("Numero_Pedido")}); }
Conteudo ClienteCanhoto(int Largura) {
    // The cut applies to the joined text: a width of 60 leaves 51 characters for the name after
    // "Cliente: ".
    return ImpressaoComum::Corta(
        ImpressaoComum::Junta({ImpressaoComum::Fixo("Cliente: "), ImpressaoComum::Campo("NOME_CLIENTE")}), Largura);
}
Conteudo ValorTotalCanhoto() { return ImpressaoComum::Junta({ImpressaoComum::Fixo("Valor Total: "), Moeda("valor_total")}); }

void EntregaPlanta(TF_Nota_Faturada** F, double Empresa) {
    if (Empresa == 4) {
        U_Impressao_Nota_Saida_Vantor_Selvor::ImpressaoNotaSaidaVantorSelvor(F);
        // Abort raises an exception, so control does not return to the caller and its own layout
        // is not printed as well. For the same reason this hand-over belongs before any printing
        // by the caller.
        rtl::Abort();
    }
    if (Empresa == 5) {
        U_Impressao_Nota_Saida_Vantor_Dovrak::ImpressaoNotaSaidaVantorDovrak(F);
        rtl::Abort();
    }
}
Tabela Canhoto(int Linha, int ColunaCliente, int ColunaValor) {
    return {{Linha, ColunaCliente, ImpressaoComum::Padrao, ClienteCanhoto(60)},
            {Linha, ColunaValor, ImpressaoComum::Padrao, ValorTotalCanhoto()}};
}

std::unique_ptr<db::TQuery> AbreClassificacoes(Nota& n, const std::string& Marca) {
    std::unique_ptr<db::TQuery> q(
        NovaQuery(nullptr, {" SELECT " + Marca + " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
                            "        CF.CODIGO_NCM Classificacao_Fiscal ",
                            "   FROM Korva_Fis.Classificacao_Fiscal CF, ",
                            "        KORVA_VEN.PRODUTO P, ",
                            "        KORVA_VEN.ITEM_SAIDA_PRODUTO NS ",
                            "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                            "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                            "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "}));
    q->ParamByName("SEQ_NOTA").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    return q;
}

double NotaAtual(TF_Nota_Faturada& Tela) {
    db::TQuery* nf = Tela.Q_Nota_Fiscal;
    return nf->Active() && !nf->IsEmpty() ? nf->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat() : 0.0;
}

double EmpresaNotaAtual(TF_Nota_Faturada& Tela, const std::string& Marca) {
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {" SELECT " + Marca + " codigo_empresa",
                                                      "   FROM korva_mat.nota_saida",
                                                      "  WHERE sequencial_nota_saida = :nota_saida"}));
    q->ParamByName("nota_saida").SetAsFloat(NotaAtual(Tela));
    q->Open();
    // A result of 0 matches neither plant in EntregaPlanta, so an empty screen or an unknown note
    // simply stays with the caller's layout.
    return q->IsEmpty() ? 0.0 : q->FieldByName("codigo_empresa").AsFloat();
}

}  // namespace BlocosVantor
