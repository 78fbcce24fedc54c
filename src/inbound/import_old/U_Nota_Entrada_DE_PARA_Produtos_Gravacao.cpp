// "&Grava": the mapped document posted as a new inbound invoice. The
// entries are checked first, each refusal a box and a silent stop with
// nothing written; from the header on everything runs in one transaction
// of "Data_Base", rolled back on any failure; the messages and the close
// come after the commit, the document's text after them.
#include <exception>
#include <string>
#include <utility>

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "oraemu/Decimal.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmlbinding/nfe_v200/procNFe_v200.h"

namespace {

const char* const Informacao = ".:: Informação ::.";

bool SemData(const vcl::TcxDateEdit& e) { return e.EditValue().IsNullOrEmpty(); }

// A number the screen holds as text (the XML's dot decimals or a field's
// own text): exact, 0 when empty, the conversion error otherwise.
oraemu::Decimal Numero(const std::string& Texto) {
    return Texto.empty() ? oraemu::Decimal() : xmlimport_detail::ValorXML(Texto);
}

// The grids stay disabled while their tables are walked.
struct Desabilita {
    vcl::TcxGrid* a;
    vcl::TcxGrid* b;
    Desabilita(vcl::TcxGrid* x, vcl::TcxGrid* y) : a(x), b(y) {
        a->SetEnabled(false);
        b->SetEnabled(false);
    }
    ~Desabilita() {
        a->SetEnabled(true);
        b->SetEnabled(true);
    }
};

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos::Recusa(const std::string& Texto, const char* Titulo, vcl::TWinControl* Foco) {
    vcl::Application->MessageBox(Texto, Titulo, vcl::MB_ICONINFORMATION);
    if (Foco && Foco->CanFocus()) Foco->SetFocus();
    rtl::Abort();
}

bool TF_Nota_Entrada_DE_PARA_Produtos::Devolucao() const {
    return q_CategoriaEntrada->Active() && !q_CategoriaEntrada->IsEmpty() &&
           q_CategoriaEntrada->FieldByName("DEVOLUCAO").AsInteger() != 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos::ConfereGravacao() {
    // 1
    const double categoria = double(edt_CategoriaEntrada->Value());
    if (categoria != 0) SetSeqCategoriaEntrada(rtl::Variant(categoria));
    // 2-5
    const rtl::TDateTime hoje = rtl::Date();
    if (SemData(*edt_Data)) Recusa("Operação não realizada! Data Entrada deve ser informada", Informacao, edt_Data);
    if (int(edt_Data->Date()) > int(hoje))
        Recusa("Operação não realizada! Data Entrada não pode ser superior a data atual.", Informacao, edt_Data);
    if (SemData(*edt_DataEmi) || int(edt_DataEmi->Date()) > int(hoje))
        Recusa("Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.",
               Informacao, edt_DataEmi);
    if (categoria == 0)
        Recusa("Operação não realizada! Categoria de Entrada deve ser informada.", Informacao, edt_CategoriaEntrada);
    // The field may have been retyped without leaving it (the toolbar takes no focus).
    if (!xmlimport_detail::CategoriaCadastrada(categoria)) {
        lblCategoria->SetCaption("");  // the number names no category
        Recusa("Categoria de entrada não cadastrada", Informacao, edt_CategoriaEntrada);
    }
    // Never accepted (typed and not left): accepted now as leaving the field
    // does, so the items are read and mapped before they are checked.
    if (old_Categoria == 0) edt_CategoriaEntradaExit(edt_CategoriaEntrada);
    // 6
    db::TDataSet& d = *RxMemoryData;
    if (d.State() == db::dsEdit || d.State() == db::dsInsert) d.Post();
    // 7: one search of all rows per field, the product first.
    for (auto [campo, texto, titulo] :
         {std::tuple{"ProdutoPara", "Existe campo Para do produto que deve ser informado.", "informação"},
          {"CfopPara", "Existe campo Para do CFOP que deve ser informado.", "Informação"},
          {"IcmsPara", "Existe campo Para do ICMS que deve ser informado.", "Informação"},
          {"IpiPara", "Existe campo Para do IPI que deve ser informado.", "Informação"},
          {"CofinsPara", "Existe campo Para do Pis/Cofins que deve ser informado.", "Informação"}})
        for (d.First(); !d.Eof(); d.Next())
            if (rtl::Trim(d.FieldByName(campo).AsString()).empty()) Recusa(texto, titulo);
    // 8: the titles pay the document's total, with its taxes, freight and
    // discounts, not the goods alone: exactly equal, to the cent.
    db::TDataSet& t = *RxMTitulos;
    if (!t.IsEmpty()) {
        oraemu::Decimal titulos;
        {
            Desabilita grades(cxGrid1, cxGrid2);
            for (t.First(); !t.Eof(); t.Next()) titulos = titulos + Numero(t.FieldByName("Valor").AsString());
        }
        if (!(Numero(ValorTotal) == titulos))
            Recusa("Valor dos Títulos não confere com os itens da nota.", "Informação");
    }
    // 9: the issuer's role. Any DEVOLUCAO other than 0 is a return, as the
    // header takes it.
    foundation_detail::Consulta q;
    if (!Devolucao()) {
        q.Linha("SELECT CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE");
        q.ParamByName("ID_ENTIDADE").SetAsFloat(IdEntidade);
        q.Open();
        if (q.IsEmpty()) {
            codFornec = 0;
            Recusa("Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.", "Informação");
        }
        codFornec = codigo_fornecedor = q.FieldByName("CODIGO_FORNECEDOR").AsFloat();
        codigoCliente_ = 0;
    } else {
        q.Linha("SELECT CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE");
        q.ParamByName("ID_ENTIDADE").SetAsFloat(IdEntidade);
        q.Open();
        if (q.IsEmpty())
            Recusa("Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.", "Informação");
        codigoCliente_ = q.FieldByName("CODIGO_CLIENTE").AsFloat();
    }
    // 10
    if (U_KORVA::EntidadeAtiva(IdEntidade) == 0) {
        vcl::MessageDlg("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                        vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
}

double TF_Nota_Entrada_DE_PARA_Produtos::GravaCabecalho() {
    const double nota = U_KORVA::RetornaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA");
    db::TQuery& q = *Q_InsereNotaEntrada;
    q.Close();
    auto P = [&q](const char* nome) -> db::TParam& { return q.ParamByName(nome); };
    for (const char* nome : {"CODIGO_FORNECEDOR", "CODIGO_CLIENTE", "ID_MODELO_DOCUMENTO_EFD", "CODIGO_TIPO_LIGACAO",
                             "CODIGO_GRUPO_TENSAO"}) {
        P(nome).DataType = db::ftFloat;
        P(nome).Clear();
    }
    auto valor = [&P](const char* nome, const std::string& texto) { P(nome).SetAsFloat(Numero(texto).ToDouble()); };
    P("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(nota);
    if (Devolucao())
        P("CODIGO_CLIENTE").SetAsFloat(codigoCliente_);
    else
        P("CODIGO_FORNECEDOR").SetAsFloat(codFornec);
    P("CODIGO_EMPRESA").SetAsFloat(Empresa());
    P("NOTA_ENTRADA").SetAsFloat(Numero(NumeroNota).ToDouble());
    P("SERIE").SetAsString(Serie);
    P("ESPECIE").SetAsString(Especie == "55" || Especie == "NFe"   ? "NFe"
                             : Especie == "57" || Especie == "CTe" ? "CTe"
                                                                   : "NF");
    P("DATA_EMISSAO").SetAsDate(double(int(edt_DataEmi->Date())));
    P("DATA_ENTRADA").SetAsDateTime(edt_Data->Date());
    valor("DESPESAS_ACESSORIAS", DespesasAcessorias);
    valor("VALOR_TOTAL", ValorTotal);
    valor("DESCONTOS", Descontos);
    valor("TOTAL_PRODUTOS", EhCTe() ? std::string() : TotalProdutos);
    P("SENHA").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_SENHA_NOTA"));
    valor("VALOR_IPI", ValorIPI);
    valor("FRETE", ValorFrete);
    P("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(SeqCategoriaEntrada());
    P("USUARIO").SetAsString(U_KORVA::RetornaUsuario());
    std::string frete = "C";
    if (!EhCTe() && DocXML) frete = DocXML->Get_NFe()->Get_InfNFe()->Get_Transp()->Get_ModFrete() != "0" ? "F" : "C";
    P("TIPO_FRETE").SetAsString(frete);
    valor("PESO_BRUTO", PesoBruto);
    valor("PESO_LIQUIDO", PesoLiquido);
    P("ESPECIE_VOLUMES").SetAsString(xmlimport_detail::EspecieVolumesNota(EspVol));
    P("DATA_LIVRO").SetAsDate(double(int(edt_Data->Date())));
    valor("SUBSTITUICAO_ICMS", SubstituicaoICMS);
    P("UF").SetAsString(UF);
    valor("VALOR_SERVICO", EhCTe() ? valorServico : std::string());
    P("PLACA_VEICULO").SetAsString(PlacaTransporte);
    const std::string chave = rtl::StringReplace(ChaveAcessoNFe, "NFe", "", rtl::rfReplaceAll);
    P("CHAVE_ACESSO_NFE").SetAsString(chave);
    P("UF_PLACA").SetAsString(UFTransportadora);
    // The model, and a power or telecom bill's connection data.
    db::TQuery& modelo = *Q_ModeloDocumento;
    modelo.Close();
    modelo.ParamByName("CODIGO").SetAsString(Especie);
    modelo.Open();
    if (!modelo.IsEmpty()) {
        P("ID_MODELO_DOCUMENTO_EFD").SetValue(modelo.FieldByName("ID_MODELO_DOCUMENTO_EFD").Value());
        const std::string codigo = modelo.FieldByName("CODIGO").AsString();
        db::TQuery& par = *Q_ParametrosMateriais;
        if ((codigo == "06" || codigo == "28" || codigo == "29") && par.Active() && !par.IsEmpty()) {
            P("CODIGO_TIPO_LIGACAO").SetValue(par.FieldByName("CODIGO_TIPO_LIGACAO").Value());
            P("CODIGO_GRUPO_TENSAO").SetValue(par.FieldByName("CODIGO_GRUPO_TENSAO").Value());
        }
    }
    // Looked for here, in the transaction the header is inserted in,
    // whatever opening the document checked: two stations that opened one
    // document before either posted book it once.
    xmlimport_detail::RecusaNotaJaCadastrada(Empresa(), chave);
    q.Prepare();
    q.ExecSQL();
    return nota;
}

void TF_Nota_Entrada_DE_PARA_Produtos::GravaMaterialFornecedor() {
    // A return's issuer has no supplier code to remember the products under.
    if (Devolucao()) return;
    db::TDataSet& d = *RxMemoryData;
    for (d.First(); !d.Eof(); d.Next()) {
        const std::string para = d.FieldByName("ProdutoPara").AsString();
        const std::string de = d.FieldByName("ProdutoDe").AsString();
        // A row without a product code of digits (a CT-e's component) has
        // no supplier code to remember.
        if (de.find_first_of("0123456789") == std::string::npos) continue;
        db::TQuery& busca = *q_buscaMaterialFornecedor;
        busca.Close();
        busca.ParamByName("CODIGO_MATERIAL").SetAsString(para);
        busca.ParamByName("CGC").SetAsString(CNPJEmitente);
        busca.Open();
        if (!busca.IsEmpty()) {
            busca.First();
            if (busca.FieldByName("CODIGO_MATERIAL_FORNECEDOR").AsString() == de) continue;
            db::TQuery& altera = *Q_AlteraMatFornec;
            altera.Close();
            altera.ParamByName("CODIGO_MATERIAL_FORNECEDOR").SetAsString(de);
            altera.ParamByName("SEQUENCIAL_MATERIAL_FORNECEDOR")
                .SetValue(busca.FieldByName("SEQUENCIAL_MATERIAL_FORNECEDOR").Value());
            altera.ExecSQL();
            continue;
        }
        db::TQuery& insere = *Q_InsereMatFornec;
        insere.Close();
        insere.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(codFornec);
        insere.ParamByName("CODIGO_MATERIAL").SetAsString(para);
        insere.ParamByName("DESCRICAO").SetAsString(d.FieldByName("DescricaoProdutoPara").AsString());
        insere.ParamByName("CODIGO_MATERIAL_FORNECEDOR").SetAsString(de);
        insere.ExecSQL();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_GravaClick(rtl::TObject* /*Sender*/) {
    geraCustoMedio = false;
    ConfereGravacao();
    RxMemoryData->SortOnFields("ProdutoPara", false);
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    if (!base) throw rtl::Exception("Banco de dados não conectado");
    if (!base->InTransaction()) base->StartTransaction();
    aplicacaoDireta_ = false;
    // A CT-e parameter stored by a posting that is rolled back is gone with
    // it: the next CT-e posting stores it again.
    const bool parametroCteAntes = U_Nota_Entrada_DE_PARA_Produtos::ParametroCteGravado;
    try {
        const double nota = GravaCabecalho();
        verificaOrdemCompraDireta();
        GravaMaterialFornecedor();
        AgrupaItens();
        GravaMemorias();
        GravaItens(nota);
        GravaOrdensCompra(nota);
        GravaTitulos(nota);
        GravaDocumentosRelacionados(nota);
        // Success is told only once the invoice is committed.
        if (base->InTransaction()) base->Commit();
        nota_ = nota;
    } catch (...) {
        if (base->InTransaction()) base->Rollback();
        U_Nota_Entrada_DE_PARA_Produtos::ParametroCteGravado = parametroCteAntes;
        throw;
    }
    vcl::Application->MessageBox("Dados Importados com sucesso.", "Informação", vcl::MB_ICONINFORMATION);
    if (aplicacaoDireta_)
        vcl::Application->MessageBox("No documento importado existem itens de aplicação direta.\rAntes de fechar esta "
                                     "nota de entrada deverá ser informado a distribuição de custos do item.",
                                     "Importação XML", vcl::MB_ICONINFORMATION);
    if (origem_) origem_->LimpaChaveAcesso();
    Close();
    // After the commit the invoice stays posted: a failing store or cost
    // pass is told and the posting still ends normally.
    auto informa = [](const std::exception& e) { vcl::MessageDlg(e.what(), vcl::mtError, {vcl::mbOK}); };
    try {
        GravaArquivoXML(nota_);
    } catch (const std::exception& e) {
        informa(e);
    }
    if (!geraCustoMedio) return;
    try {
        atualizaDadosCustoMedioUnitario(nota_);
    } catch (const std::exception& e) {
        informa(e);
    }
}

// The whole document, however long, as the newer imports store it: an
// authorised NF-e's XML runs to many thousand characters and is the
// invoice's fiscal record (the column is a CLOB).
void TF_Nota_Entrada_DE_PARA_Produtos::GravaArquivoXML(double SEQUENCIAL_NOTA_ENTRADA) {
    const std::string texto = XMLDocument1->XML.Text();
    foundation_detail::Consulta q;
    q.Linha("BEGIN")
        .Linha("  UPDATE KORVA_MAT.NOTA_ENTRADA SET ARQUIVO_XML = :ARQUIVO_XML")
        .Linha("   WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA;")
        .Linha("  COMMIT;")
        .Linha("END;");
    q.ParamByName("ARQUIVO_XML").SetAsMemo(texto);
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(SEQUENCIAL_NOTA_ENTRADA);
    q.ExecSQL();
}
