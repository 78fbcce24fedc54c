// "&Importar" on the older screen: fewer checks, each a box and the silent
// stop; amounts compared in whole reais; everything from the first write to
// the positioning of the new invoice in one transaction, the XML included,
// and a failure rolled back and raised as "Importação não realizada!" with
// what failed after two carriage returns.
#include <exception>
#include <string>

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/C_DetailGrid2.h"
#include "foundation/NumEdit.h"
#include "foundation/Aberturas.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Entrada.h"
#include "foundation/detail/Consulta.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

const char* const Informacao = ".:: Informação ::.";

using xmlimport_detail::RecusaAviso;

// The information box with its caption and the silent stop.
[[noreturn]] void Recusa(const std::string& Texto, const char* Titulo = Informacao, vcl::TWinControl* Foco = nullptr) {
    xmlimport_detail::RecusaCaixa(Texto, Titulo, Foco);
}

// A sum in whole reais, halves to the even neighbour, as this screen
// compares amounts: summed exactly, so that lines adding up to a half are
// a half and not a hair below it.
oraemu::Decimal Inteiro(const oraemu::Decimal& Valor) { return Valor.RoundHalfEven(0); }

bool SemData(const vcl::TcxDateEdit& e) { return e.EditValue().IsNullOrEmpty(); }

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_GravaClick(rtl::TObject* /*Sender*/) {
    db::TDatabase* base = &IniciaGravacao("Importação não realizada!\r\r");
    try {
        PostaEdicoesGravacao();
        ConfereItensGravacao();
        GeraDistribuicaoOrdemCompra();
        CopiaDistribuicaoGravacao();
        ConfereDistribuicaoGravacao();
        ConfereTitulosGravacao();
        DefineParceiroGravacao();
        const double nota = GravaCabecalhoNota();
        verificaOrdemCompraDireta();
        GravaDependentesNota(nota);
        // The XML goes with the invoice: committed or rolled back with it.
        GravaXMLNotaEntrada(nota);
        atualizaDadosCustoMedioUnitario(nota);
        U_Nota_Entrada_Flags::ImportadoComInconsistencia = false;
        // Placed, not centred; the platform paints what is visible.
        pnlGerandoNota->Left = 400;
        pnlGerandoNota->Top = 264;
        pnlGerandoNota->SetVisible(true);
        try {
            PosicionaNotaImportada(nota);
        } catch (...) {
            pnlGerandoNota->SetVisible(false);
            throw;
        }
        pnlGerandoNota->SetVisible(false);
        if (base->InTransaction()) base->Commit();
        // The imported file leaves its folder only once the invoice is
        // stored: a posting rolled back keeps it there for the next try.
        if (Aberturas::Registrada<Aberturas::moverXML>()) Aberturas::Abre<Aberturas::moverXML>();
        vcl::Application->MessageBox("Documento " + NumeroNota + " - Dados Importados com sucesso.", "Informação",
                                     vcl::MB_ICONINFORMATION);
        if (F_Nota_Entrada_Novo) F_Nota_Entrada_Novo->B_AlteraClick(this);
        Close();
    } catch (const std::exception& e) {
        // After the positioning's commit there is nothing left to undo.
        if (base->InTransaction()) base->Rollback();
        throw rtl::Exception(std::string("Importação não realizada!\r\r") + e.what());
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::PosicionaNotaImportada(double SequencialNotaEntrada) {
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    if (base && base->InTransaction()) base->Commit();
    if (F_Nota_Entrada_Novo) {
        TF_Nota_Entrada_Novo& w = *F_Nota_Entrada_Novo;
        w.FormShow(this);
        ListaSoNotaGravada(EmpresaDaArea(), SequencialNotaEntrada);
        if (INotaEntradaDetalhe* detalhe = w.DetalheNovo) {
            TNotaEntradaDetalheMembros& m = detalhe->Membros();
            xmlimport_detail::ItensDetalheNaNota(m, SequencialNotaEntrada);
            U_Nota_Entrada_Flags::NotaImportadaXML = true;
            if (m.SequenceNotaEntradaImportacao) *m.SequenceNotaEntradaImportacao = SequencialNotaEntrada;
            db::TField* devolucao = w.Q_Nota_Entrada->FindField("DEVOLUCAO");
            detalhe->HabilitaFornecedorOuCliente(devolucao ? int(devolucao->AsInteger()) : 0);
        }
    }
    U_Nota_Entrada_Flags::NotaImportadaXML = true;
}

// The company of the workspace's company box, else the screen's.
double TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::EmpresaDaArea() const {
    if (F_Nota_Entrada_Novo)
        if (db::TQuery* e = F_Nota_Entrada_Novo->Q_Empresa; e && e->Active() && !e->IsEmpty())
            return e->FieldByName("CODIGO_EMPRESA").AsFloat();
    return CodigoEmpresa;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada) {
    if (!geraCustoMedio || !F_Nota_Entrada_Novo || !F_Nota_Entrada_Novo->DetalheNovo) return;
    INotaEntradaDetalhe& detalhe = *F_Nota_Entrada_Novo->DetalheNovo;
    TNotaEntradaDetalheMembros& m = detalhe.Membros();
    if (!m.Q_Item_Entrada) return;
    db::TQuery& itens = *m.Q_Item_Entrada;
    itens.Close();
    itens.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(SQ_NotaEntrada);
    itens.Open();
    if (m.solicita_boletim_ocorrencia) *m.solicita_boletim_ocorrencia = 0;
    if (itens.IsEmpty()) return;
    INotaEntradaDetalheItem* item = m.TelaItem ? *m.TelaItem : nullptr;
    if (!item) throw rtl::Exception("Tela de item da nota de entrada não criada");
    auto* base = dynamic_cast<TF_DetailGrid2*>(detalhe.Form());
    // Saving an item saves the detail's header too, the workspace's current
    // row: it must be the invoice just written, not whatever the list showed.
    ListaSoNotaGravada(EmpresaDaArea(), SQ_NotaEntrada);
    // Each item's unit cost as the item screen computes it on save, inside
    // the posting's transaction.
    U_Nota_Entrada_Flags::GravacaoNaTransacaoDaImportacao = true;
    rtl::TFinally fora([] { U_Nota_Entrada_Flags::GravacaoNaTransacaoDaImportacao = false; });
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (base) base->MainTable = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        itens.Edit();
        item->ValorUnitario(&itens);
        itens.Post();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::GravaDistribuicaoNota(double Nota) {
    db::TDataSet& d = *RxMDistribuicaoCusto;
    d.SetFiltered(false);
    db::TQuery& q = *Q_InsereDistribuicaoCusto;
    xmlimport_detail::PoeSQL(
        q, {"INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
            "CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)",
            "VALUES (KORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, "
            ":SEQUENCIAL_NOTA_ENTRADA, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :VALOR)"});
    // A value or null, as the row holds it (a cost object of 0 stays 0).
    auto poe = [&q](const char* param, const db::TField& f) {
        db::TParam& p = q.ParamByName(param);
        p.DataType = db::ftFloat;
        if (f.IsNull() || rtl::Trim(f.AsString()).empty())
            p.Clear();
        else
            p.SetAsFloat(f.AsFloat());
    };
    for (d.First(); !d.Eof(); d.Next()) {
        q.ParamByName("CODIGO_MATERIAL").SetAsString(rtl::Trim(d.FieldByName("ProdutoPara").AsString()));
        const double almox = d.FieldByName("CodigoAlmoxarifado").AsFloat();
        q.ParamByName("CODIGO_ALMOXARIFADO").SetAsFloat(almox != 0 ? almox : UltimoAlmoxarifado);
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
        poe("CODIGO_OBJETO_CUSTO", d.FieldByName("CodigoObjetoCusto"));
        poe("CODIGO_EMPENHO", d.FieldByName("CodigoContaContabil"));
        poe("VALOR", d.FieldByName("Valor"));
        q.ExecSQL();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::QuantidadesItemGravacao(db::TQuery& q, db::TDataSet& g) {
    const double convertida = g.FieldByName("QuantidadeConvertida").AsFloat();
    const double valor = g.FieldByName("ProdutoValor").AsFloat();
    q.ParamByName("QUANTIDADE").SetAsFloat(convertida);
    q.ParamByName("QUANTIDADE_CONVERSAO").SetAsFloat(g.FieldByName("ProdutoQtde").AsFloat());
    q.ParamByName("QUANTIDADE_UND")
        .SetAsFloat(retornaQtd(g.FieldByName("UnidadeMaterial").AsString(), convertida,
                               g.FieldByName("ProdutoQtde").AsFloat(),
                               rtl::StrToFloatDef(rtl::Trim(g.FieldByName("ProdutoPara").AsString()), 0)));
    q.ParamByName("VALOR_UNITARIO")
        .SetAsFloat(convertida > 0 ? (oraemu::Decimal::Divide(oraemu::Decimal::Of(valor), oraemu::Decimal::Of(convertida)))
                                         .ToDouble()
                                   : valor);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::PoeSQLCobranca(db::TQuery& Cobranca) {
    xmlimport_detail::PoeSQL(
        Cobranca, {"SELECT P.CODIGO_EMPRESA_LOCAL FROM KORVA_FIN.PARAMETRO_LOCAL_COBRANCA P",
                   " WHERE P.USUARIO = TRIM(USER) AND P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA",
                   "UNION ALL",
                   "SELECT F.CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM KORVA_FIN.PARAMETROS F",
                   " WHERE F.CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND F.CODIGO_EMPRESA_LOCAL_TIT_PAGAR IS NOT NULL",
                   "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PARAMETRO_LOCAL_COBRANCA P",
                   "                    WHERE P.USUARIO = TRIM(USER) AND P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA)"});
}

rtl::Variant TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::EspecieTituloGravacao(const std::string& /*Usuario*/) {
    foundation_detail::Consulta q;
    q.Linha("SELECT SEQUENCIAL_ESPECIE_DEFAULT FROM KORVA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :EMPRESA");
    q.ParamByName("EMPRESA").SetAsFloat(CodigoEmpresa);
    q.Open();
    return q.IsEmpty() ? rtl::Variant() : q.FieldByName("SEQUENCIAL_ESPECIE_DEFAULT").Value();
}

// ---- the checks ---------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ConfereAntesDaGravacao() {
    const rtl::TDateTime hoje = rtl::Date();
    if (SemData(*edt_Data)) Recusa(nNF + " - Operação não realizada! Data Entrada deve ser informada", Informacao, edt_Data);
    if (int(edt_Data->Date()) > int(hoje))
        Recusa(nNF + " - Operação não realizada! Data Entrada não pode ser superior a data atual.", Informacao,
               edt_Data);
    if (SemData(*edt_DataEmi) || int(edt_DataEmi->Date()) > int(hoje))
        Recusa(nNF +
                   " - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não "
                   "informada.",
               Informacao, edt_DataEmi);
    ConfereCategoriaGravacao();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ConfereItensGravacao() {
    db::TDataSet& d = *RxMemoryData;
    PercorreItensGravacao([&] {
        if (d.FieldByName("AgruparMaterial").AsBoolean()) return;
        ConfereCamposPara(nNF + " - ", "informação", "Informação");
        ValidaCFOPEntrada();
        const std::string cfop = d.FieldByName("CfopPara").AsString();
        if (rtl::Length(cfop) < 4) RecusaAviso(nNF + " - O Campo CFOP Para " + cfop + " não pode ser menor que 4 dígitos.");
    });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ValidaCFOPEntrada() {
    // Both kinds by the document's own CFOP: 5 asks for 1, 6 for 2, 7 for 3.
    db::TDataSet& d = *RxMemoryData;
    const std::string proprio = rtl::Trim(d.FieldByName("CfopPara").AsString());
    const std::string de = rtl::Trim(d.FieldByName("CfopDe").AsString());
    const char origem = de.empty() ? ' ' : de[0];
    if (origem < '5' || origem > '7') return;
    const char exigido = char(origem - 4);
    if (!proprio.empty() && proprio[0] == exigido) return;
    RecusaAviso(xmlimport_detail::CFOPInvalido(proprio, exigido));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ConfereDistribuicaoGravacao() {
    db::TDataSet& d = *RxMemoryData;
    RxMemoryData->SortOnFields("ProdutoPara; AgruparMaterial", false);
    auto produto = [&d] { return rtl::Trim(d.FieldByName("ProdutoPara").AsString()); };
    d.First();
    CodigoProdutoAux = produto();
    while (!d.Eof()) {
        if (d.FieldByName("AplicacaoDireta").AsInteger() == 1) {
            // This item and the following ones of the same product, each by
            // what it is distributed by: its net value with its freight,
            // which the orders' shares carry.
            oraemu::Decimal itens;
            while (!d.Eof() && produto() == CodigoProdutoAux) {
                itens = itens + xmlimport_detail::ADistribuirDoItem(d, ParteComImpostos());
                d.Next();
            }
            const std::string codigo = rtl::Trim(CodigoProdutoAux);
            const oraemu::Decimal distribuido =
                xmlimport_detail::DistribuidoAoProduto(*RxMDistribuicaoCustoAux, codigo, false);
            if (!(Inteiro(distribuido) == Inteiro(itens)))
                RecusaAviso("Valor da Distribuição Financeira não confere com os itens da nota. Item:" + codigo);
        } else {
            d.Next();
        }
        if (!d.Eof()) CodigoProdutoAux = produto();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ConfereTitulosGravacao() {
    db::TDataSet& t = *RxMTitulos;
    if (t.IsEmpty()) return;
    oraemu::Decimal soma;
    for (t.First(); !t.Eof(); t.Next()) soma = soma + xmlimport_detail::NumeroCampo(t, "valor");
    const oraemu::Decimal total =
        oraemu::Decimal::Of(rtl::StrToFloatDef(rtl::StringReplace(ValorTotal, ".", ",", {rtl::rfReplaceAll}), 0));
    if (!(Inteiro(soma) == Inteiro(total))) Recusa(nNF + " - Valor dos Títulos não confere com os itens da nota.", "Informação");
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RecusaParceiro(const std::string& Texto) {
    Recusa(nNF + Texto, "Informação");
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RecusaEntidadeInativa(const std::string& /*Texto*/) {
    xmlimport_detail::RecusaErro(
        "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}
