// The posting's checks: the screen's entries before anything is written,
// then, inside the transaction, the mapped items, the distribution against
// the direct-application items, the titles against the document total and
// the invoice's partner. A check that shows a box ends with the silent
// abort; the others raise their text, which the posting wraps.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"


namespace {

const char* const Informacao = ".:: Informação ::.";

// Never returns, and the checks depend on that: the lines after a call read values the check has
// just required. Foco, when given, is the control the user has to correct.
[[noreturn]] void Recusa(const std::string& Texto, vcl::TWinControl* Foco = nullptr) {
    xmlimport_detail::RecusaCaixa(Texto, Informacao, Foco);
}

using xmlimport_detail::RecusaErro;

// Emptiness is read from the edit value, because Date() gives a plain number that cannot say "no
// date".
bool SemData(const vcl::TcxDateEdit& e) { return e.EditValue().IsNullOrEmpty(); }

// A result of 0 stands for no category, and the callers test for it.
double Categoria(const TNumEdit& e) { return double(e.Value()); }

}  // namespace

// Called before the checks, so the rest of the posting works with the number now in the field. A
// zero leaves the earlier category in place; ConfereCategoriaGravacao then refuses the posting.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineCategoriaGravacao() {
    const double categoria = Categoria(*edt_CategoriaEntrada);
    if (categoria != 0) SetSeqCategoriaEntrada(rtl::Variant(categoria));
}

// Separates three states of the field: empty, a number that is not registered, and a registered
// number not yet accepted. Only the last is repaired here; the first two end the posting.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereCategoriaGravacao() {
    const double categoria = Categoria(*edt_CategoriaEntrada);
    if (categoria == 0)
        Recusa(PrefixoMensagem() + "Operação não realizada! Categoria de Entrada deve ser informada.",
               edt_CategoriaEntrada);
    // The field may have been retyped without leaving it (the toolbar takes no focus).
    if (!xmlimport_detail::CategoriaCadastrada(categoria)) {
        MostraDescricaoCategoria();  // the number names no category
        Recusa(PrefixoMensagem() + "Categoria de entrada não cadastrada", edt_CategoriaEntrada);
    }
    // Never accepted (typed and not left): accepted now as leaving the field
    // does, so the items are read and mapped, and the category's panels set,
    // before they are checked.
    if (old_Categoria == 0) edt_CategoriaEntradaExit(edt_CategoriaEntrada);
}

// Runs before the transaction is opened, so a refusal here has nothing to roll back. The category
// is checked ahead of the contract, order and report tests, because accepting it sets up what
// those tests look at.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereAntesDaGravacao() {
    const rtl::TDateTime hoje = rtl::Date();
    if (SemData(*edt_Data)) Recusa("Operação não realizada! Data Entrada deve ser informada", edt_Data);
    // Whole days are compared, the time of day being cut off: an entry at 45000.6 on day 45000 is
    // 45000 against 45000 and passes, while 45001 is refused.
    if (int(edt_Data->Date()) > int(hoje))
        Recusa("Operação não realizada! Data Entrada não pode ser superior a data atual.", edt_Data);
    // A missing issue date and one after today share a single message; the empty test comes first
    // so that no empty date is compared.
    if (SemData(*edt_DataEmi) || int(edt_DataEmi->Date()) > int(hoje))
        Recusa("Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.",
               edt_DataEmi);
    ConfereCategoriaGravacao();
    const double categoria = Categoria(*edt_CategoriaEntrada);
    // An order is demanded only while its panel is shown and the category requires one, so a
    // hidden panel never blocks the posting.
    if (gbOrdemCompra->Visible() && CategoriaExigeOrdemCompra(categoria) && RxMemoryOrdemCompra->IsEmpty())
        Recusa("Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é "
               "Obrigatório.");
    if (contrato_despesa == 1) {
        // A text that is no number reads as 0 and is refused like an empty one.
        if (rtl::StrToInt64Def(rtl::Trim(edtContrato->Text()), 0) == 0)
            Recusa("Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é "
                   "Obrigatório.");
        // No instalment picked leaves no due date, which is earlier than any
        // entry date.
        if (SemData(*edtDataVencimento) || int(edtDataVencimento->Date()) < int(edt_Data->Date()))
            Recusa("Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da "
                   "parcela do título do contrato");
    }
    // Ensures that GravaVinculosNota has at least one order to link when the category asks for
    // them.
    if (ordem_compra_animais == 1 && RxMemoryOcAnimais->IsEmpty())
        Recusa("Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria "
               "Informada é Obrigatório.");
    if (solicita_boletim_ocorrencia == 1 && RxMemoryBO->IsEmpty())
        Recusa("Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é "
               "Obrigatório.");
    // The question is asked only when there are titles and the supplier differs. Yes lets the
    // checks continue; any other answer, including closing the box, refuses the posting.
    if (!RxMTitulos->IsEmpty() && RxMTitulosfornecedor->AsFloat() != codFornecNf &&
        vcl::Application->MessageBox("O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de "
                                     "Entrada.\rDeseja realmente importar a nota, sendo o fornecedor do título "
                                     "diferente do fornecedor da nota?",
                                     Informacao, vcl::MB_YESNO | vcl::MB_ICONQUESTION) != vcl::IDYES)
        Recusa("Operação não realizada!");
    // Ends the checks for every document but a CT-e with references, so a check meant for all
    // documents has to stand above this line.
    if (TipoDocumento() != "CTe" || RxMemoryDocRelacionados->IsEmpty()) return;
    // A CT-e's referenced documents must be posted and closed (inbound) or
    // authorised (outbound) first.
    db::TDataSet& docs = *RxMemoryDocRelacionados;
    for (docs.First(); !docs.Eof(); docs.Next()) {
        const std::string chave = rxmlDocRelacionadoChaveAcesso->AsString();
        db::TQuery& q = *Q_BuscaNotaEntradaSaida;
        // Closed before the parameters change, so that Open runs the search again for this key and
        // does not keep the previous document's rows.
        q.Close();
        q.ParamByName("chave_acesso").SetAsString(chave);
        q.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
        q.Open();
        if (q.IsEmpty())
            RecusaErro("Atenção! Não foi encontrada a Nota de Entrada ou Saída correspondente a Nota informada em "
                       "\"Documentos Referenciados\"!\rChave de acesso: " +
                       chave + "\rÉ necessário lança-la primeiro.");
        // Only the first row found decides the document's kind and situation.
        q.First();
        const std::string tipo = q.FieldByName("tipo").AsString();
        const std::string situacao = q.FieldByName("situacao").AsString();
        // An inbound invoice ("E") needs situation "F" and an outbound one ("S") needs "I". For
        // example, "E" with "A" is refused here, and "S" with "I" passes both tests.
        if (tipo == "E" && situacao != "F")
            RecusaErro("Atenção! A Nota de Entrada correspondente a Nota informada em \"Documentos Referenciados\" não "
                       "está \"FECHADA\"!\rChave de acesso: " +
                       chave + "\rÉ necessário fechar essa nota primeiro.");
        if (tipo == "S" && situacao != "I")
            RecusaErro("Atenção! A Nota de Saida correspondente a Nota informada em \"Documentos Referenciados\" não "
                       "está \"AUTORIZADA\"!\rChave de acesso: " +
                       chave + "\rÉ necessário verificar a situação da nota primeiro.");
    }
}

// Calls PorItem once for each item, with RxMemoryData standing on that item's row. The callback
// takes no argument and reads the current row, so it must not move the cursor.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PercorreItensGravacao(const std::function<void()>& PorItem) {
    db::TDataSet& d = *RxMemoryData;
    RxMemoryData->SortOnFields("ProdutoPara; AgruparMaterial", false);
    cxGrid1->SetEnabled(false);
    // The destructor enables the grid again on every way out. That matters because a failed check
    // leaves the loop by an exception, and a plain call after the loop would then be skipped.
    struct Reabilita {
        vcl::TcxGrid* g;
        ~Reabilita() { g->SetEnabled(true); }
    } reabilita{cxGrid1};
    for (d.First(); !d.Eof(); d.Next()) PorItem();
}

// Checks the mapped fields of the current row in the order listed and stops at the first empty
// one, so the user sees one missing field at a time. The product has its own box title; the other
// fields share one.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereCamposPara(const std::string& Prefixo,
                                                                  const char* TituloProduto, const char* Titulo) {
    db::TDataSet& d = *RxMemoryData;
    // Blanks alone count as empty.
    auto vazio = [&d](const char* c) { return rtl::Trim(d.FieldByName(c).AsString()).empty(); };
    for (auto [campo, texto] : {std::pair{"ProdutoPara", "Existe campo Para do produto que deve ser informado."},
                                {"CfopPara", "Existe campo Para do CFOP que deve ser informado."},
                                {"IcmsPara", "Existe campo Para do ICMS que deve ser informado."},
                                {"IpiPara", "Existe campo Para do IPI que deve ser informado."},
                                {"CofinsPara", "Existe campo Para do Pis/Cofins que deve ser informado."}})
        if (vazio(campo))
            xmlimport_detail::RecusaCaixa(Prefixo + texto, std::string(campo) == "ProdutoPara" ? TituloProduto : Titulo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereItensGravacao() {
    db::TDataSet& d = *RxMemoryData;
    PercorreItensGravacao([&] {
        // Rows marked AgruparMaterial are excused from the mapped fields and the CFOP check, but
        // not from the shipment invoice test below, which applies to every row.
        if (!d.FieldByName("AgruparMaterial").AsBoolean()) {
            ConfereCamposPara("", Informacao, Informacao);
            ValidaCFOPEntrada();
        }
        if (vRealizaApontamentoRetornoNotaRemessa == 1 &&
            rtl::Trim(d.FieldByName("SequencialNotaSaida").AsString()).empty())
            Recusa("Existe campo Nota Remessa que deve ser informado.");
    });
}

// Takes a copy of the cost distribution for ConfereDistribuicaoGravacao to add up. It has to run
// after the steps that generate the distribution, or the check would compare old amounts.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CopiaDistribuicaoGravacao() {
    db::TDataSet& copia = *RxMDistribuicaoCustoAux;
    copia.Close();
    // Built anew on each posting, so rows copied by an earlier attempt are not counted twice.
    RxMDistribuicaoCustoAux->CreateDataSet();
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    // A filter left on one product would hide the others' rows from the copy. It is not put back
    // afterwards.
    dist.SetFiltered(false);
    for (dist.First(); !dist.Eof(); dist.Next()) {
        copia.Append();
        for (const char* c : {"id_item", "ProdutoPara", "CodigoAlmoxarifado", "CodigoContaContabil"})
            copia.FieldByName(c).SetValue(dist.FieldByName(c).Value());
        // A missing cost object is left unset in the copy instead of being assigned.
        if (!dist.FieldByName("CodigoObjetoCusto").IsNull())
            copia.FieldByName("CodigoObjetoCusto").SetValue(dist.FieldByName("CodigoObjetoCusto").Value());
        copia.FieldByName("Valor").SetValue(dist.FieldByName("Valor").Value());
        copia.Post();
    }
}

// Compares, product by product, what the items have to distribute with what was distributed. Only
// direct-application items take part; with none, the check passes.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereDistribuicaoGravacao() {
    db::TDataSet& d = *RxMemoryData;
    RxMemoryData->SortOnFields("ProdutoPara; AgruparMaterial", false);
    CodigoProdutoAux = "0";
    // The direct-application products in the order they first appear.
    std::vector<std::string> produtos;
    // The products are collected in a first pass because the second filters this same dataset,
    // which would disturb a walk still in progress.
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FieldByName("AplicacaoDireta").AsInteger() != 1) continue;
        // The code as typed: "0102" is not "102".
        const std::string p = rtl::Trim(d.FieldByName("ProdutoPara").AsString());
        if (std::find(produtos.begin(), produtos.end(), p) == produtos.end()) produtos.push_back(p);
    }
    // Removes the filter even when a mismatch throws; otherwise the items would stay limited to
    // the product that failed.
    rtl::TFinally desfiltra([&d] { d.SetFiltered(false); });
    for (const std::string& p : produtos) {
        xmlimport_detail::FiltraPorProduto(d, p);
        // The items by what each is to be distributed by: the amount the
        // orders' shares add up to and the trip dialog's "A Distribuir"
        // counts down from. Both sides are added exactly: equal amounts give
        // equal texts.
        oraemu::Decimal itens;
        for (d.First(); !d.Eof(); d.Next())
            itens = itens + xmlimport_detail::ADistribuirDoItem(d, ParteComImpostos());
        // Keeps the product under comparison in the member, which holds the last one compared when
        // the method ends, or "0" if there was none.
        CodigoProdutoAux = p;
        const oraemu::Decimal distribuido = xmlimport_detail::DistribuidoAoProduto(*RxMDistribuicaoCustoAux, p, true);
        const std::string D = rtl::FloatToStr(distribuido.ToDouble()), A = rtl::FloatToStr(itens.ToDouble());
        // No tolerance is allowed. Items of 100.00 and 50.50 need exactly 150.5 distributed;
        // 150.49 gives a different text and stops the posting.
        if (D != A)
            throw rtl::Exception(" - Valor da Distribuição Financeira " + D + " não confere com os itens da nota. Item: " +
                                 p + " = " + A);
    }
}

// An invoice without titles passes; once there is one, the titles together must cover the
// document's total.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereTitulosGravacao() {
    db::TDataSet& t = *RxMTitulos;
    if (t.IsEmpty()) return;
    oraemu::Decimal soma;
    for (t.First(); !t.Eof(); t.Next()) soma = soma + oraemu::Decimal::Of(t.FieldByName("valor").AsFloat());
    const oraemu::Decimal total = xmlimport_detail::ValorXML(ValorTotal);
    // Both sides are rounded to cents before the comparison. For a total of 100.00, titles of
    // 33.33, 33.33 and 33.34 pass, while three of 33.33 add up to 99.99 and are refused.
    if (!(soma.RoundHalfEven(2) == total.RoundHalfEven(2))) Recusa("Valor dos Títulos não confere com os itens da nota.");
}

// Finds the partner's code from the document's entity: a client for a return, a supplier
// otherwise. GravaCabecalhoNota stores the code set here, so this has to come before it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineParceiroGravacao() {
    const bool devolucao = q_CategoriaEntrada->Active() && q_CategoriaEntrada->FindField("DEVOLUCAO") &&
                           q_CategoriaEntrada->FieldByName("DEVOLUCAO").AsInteger() == 1;
    foundation_detail::Consulta q;
    if (devolucao) {
        q.Linha("SELECT CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE");
        q.ParamByName("ID_ENTIDADE").SetAsFloat(IdEntidade);
        q.Open();
        if (q.IsEmpty()) RecusaParceiro(" - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.");
        CodigoClienteNota = q.FieldByName("CODIGO_CLIENTE").AsFloat();
    } else {
        q.Linha("SELECT CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE");
        q.ParamByName("ID_ENTIDADE").SetAsFloat(IdEntidade);
        q.Open();
        if (q.IsEmpty()) {
            // Cleared before the refusal, so a supplier code from an earlier lookup does not
            // remain.
            codFornec = 0;
            RecusaParceiro(" - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.");
        }
        codFornec = q.FieldByName("CODIGO_FORNECEDOR").AsFloat();
        codigo_fornecedor = codFornec;
    }
    // Applies to clients and suppliers alike, and only after the entity was found in the table its
    // role requires.
    if (U_KORVA::EntidadeAtiva(IdEntidade) == 0)
        RecusaEntidadeInativa(
            " - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!");
}

// Must throw, because DefineParceiroGravacao reads the query's row right after the call. The text
// begins with a dash, as B_GravaClick puts the invoice number in front of it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RecusaParceiro(const std::string& Texto) {
    throw rtl::Exception(Texto);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RecusaEntidadeInativa(const std::string& Texto) {
    throw rtl::Exception(Texto);
}
