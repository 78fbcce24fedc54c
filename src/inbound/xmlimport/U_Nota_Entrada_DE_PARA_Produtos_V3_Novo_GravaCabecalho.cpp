// The posting's invoice header: one KORVA_MAT.NOTA_ENTRADA row from the
// document's header, the entry date and category, and the cattle purchase
// orders and return reports the category asks for, linked to it.
#include <optional>
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "xmlbinding/nfe_v400/procNFe_v400.h"
#include "rtl/Exception.h"
#include "vcl/DBCtrls.h"
#include "rtl/Strings.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"


namespace {

// An amount of the document; 0 for an empty text.
double Valor(const std::string& Texto) {
    // An empty text is answered here and never reaches ValorXML, so an amount the document lacks
    // is stored as 0 and not as NULL.
    return Texto.empty() ? 0 : xmlimport_detail::ValorXML(Texto).ToDouble();
}
// Null for an empty text.
rtl::Variant ValorOuNulo(const std::string& Texto) {
    // Keeps an amount that is absent apart from one stated as zero: the Null result is skipped by
    // talvez below and the column stays NULL, while a text stating zero gives the number 0.
    return Texto.empty() ? rtl::Variant() : rtl::Variant(xmlimport_detail::ValorXML(Texto).ToDouble());
}

// The city of an IBGE municipality code; Null when none or no code.
rtl::Variant Cidade(const std::string& Codigo) {
    // Trimmed before the test, so a code made only of blanks counts as no code and the query is
    // not run.
    const std::string c = rtl::Trim(Codigo);
    if (c.empty()) return rtl::Variant();
    foundation_detail::Consulta q;
    q.Linha("SELECT ID_CIDADE FROM KORVA_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO");
    // Bound as a number, so leading zeros in the document's text make no difference to the match.
    q.ParamByName("CODIGO").SetAsFloat(rtl::StrToFloat(c));
    q.Open();
    return q.IsEmpty() ? rtl::Variant() : q.FieldByName("ID_CIDADE").Value();
}

// Pairs by position with ValoresNota: the first name here takes the first value there, and so on.
// A column added, moved or removed in one list needs the same change at the same place in the
// other.
const char* const ColunasNota =
    "SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
    "DATA_EMISSAO, DATA_ENTRADA, DESPESAS_ACESSORIAS, VALOR_TOTAL, DESCONTOS, TOTAL_PRODUTOS, VALOR_SERVICO, SENHA, "
    "CONFERIDA, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, VALOR_IPI, "
    "ISENTOS_IPI, OUTRAS_IPI, FRETE, SITUACAO, VALOR_TRANSFERIDO, SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO, TIPO_FRETE, "
    "PESO_BRUTO, PESO_LIQUIDO, ESPECIE_VOLUMES, DATA_LIVRO, SUBSTITUICAO_ICMS, ORIGEM, UF, COMPLEMENTO, "
    "IMPRESSAO_BASE_ICMS, PLACA_VEICULO, CODIGO_INDICE, NECESSITA_AJUSTE_MANUAL, CHAVE_ACESSO_NFE, UF_PLACA, "
    "ACERTO_PESSOA_JURIDICA, VALOR_IMPOSTO_IMPORTACAO, ID_MODELO_DOCUMENTO_EFD, SEQUENCIAL_CONDICAO_PAGAMENTO, "
    "IMPORTADA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO, ORIGEM_FRETE, DESTINO_FRETE, ID_MODALIDADE_TRANSPORTE, "
    "ID_CONTRATO, VENCIMENTO_PARCELA, VALOR_FCP_ST, VALOR_FCP_ST_RET";
// A value written as a literal is the same for every imported invoice: CONFERIDA 'N', SITUACAO
// 'A', ORIGEM 'M', IMPORTADA 1, and 0 for the ICMS base, rate and value. Each name with a colon is
// a parameter that GravaCabecalhoNota fills, so a new one needs its assignment there.
const char* const ValoresNota =
    ":SEQUENCIAL_NOTA_ENTRADA, :CODIGO_FORNECEDOR, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :NOTA_ENTRADA, :SERIE, :ESPECIE, "
    ":DATA_EMISSAO, :DATA_ENTRADA, :DESPESAS_ACESSORIAS, :VALOR_TOTAL, :DESCONTOS, :TOTAL_PRODUTOS, :VALOR_SERVICO, "
    ":SENHA, 'N', 0, 0, 0, 0, 0, 0, 0, :VALOR_IPI, 0, 0, :FRETE, 'A', 0, :SEQUENCIAL_CATEGORIA_ENTRADA, :USUARIO, "
    ":TIPO_FRETE, :PESO_BRUTO, :PESO_LIQUIDO, :ESPECIE_VOLUMES, :DATA_LIVRO, :SUBSTITUICAO_ICMS, 'M', :UF, 0, 0, "
    ":PLACA_VEICULO, 1, 0, :CHAVE_ACESSO_NFE, :UF_PLACA, 0, 0, :ID_MODELO_DOCUMENTO_EFD, NULL, 1, "
    ":CODIGO_TIPO_LIGACAO, :CODIGO_GRUPO_TENSAO, :ORIGEM_FRETE, :DESTINO_FRETE, :ID_MODALIDADE_TRANSPORTE, "
    ":ID_CONTRATO, :VENCIMENTO_PARCELA, :VALOR_FCP_ST, :VALOR_FCP_ST_RET";

}  // namespace

// Gives the freight mode as the document's text. Without a loaded NF-e there is no value at all,
// which lets the caller keep its own default instead of reading an empty mode.
std::optional<std::string> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ModalidadeFreteNFe() const {
    if (!DocXML) return std::nullopt;
    return DocXML->Get_NFe()->Get_InfNFe()->Get_Transp()->Get_ModFrete();
}

// Inserts the header and returns its key, which the links, items and titles written later in the
// same transaction refer to. DefineParceiroGravacao has to run first, because it sets the
// CodigoClienteNota or codFornec stored here.
double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaCabecalhoNota() {
    RxMemoryData->SortOnFields("ProdutoPara", false);
    const double nota = U_KORVA::RetornaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA");
    // A category query that is closed, or that has no DEVOLUCAO column, counts as an ordinary
    // entry; the tests stand in this order so the field is read only when it exists.
    const bool devolucao = q_CategoriaEntrada->Active() && q_CategoriaEntrada->FindField("DEVOLUCAO") &&
                           q_CategoriaEntrada->FieldByName("DEVOLUCAO").AsInteger() != 0;
    db::TQuery& q = *Q_InsereNotaEntrada;
    q.Close();
    q.SQL().Clear();
    // The insert is sent as an anonymous PL/SQL block, which is why the VALUES line carries its
    // own semicolon.
    q.SQL().Add("begin");
    q.SQL().Add(std::string("  INSERT INTO KORVA_MAT.NOTA_ENTRADA (") + ColunasNota + ")");
    q.SQL().Add(std::string("  VALUES (") + ValoresNota + ");");
    q.SQL().Add("end;");
    auto P = [&q](const char* nome) -> db::TParam& { return q.ParamByName(nome); };
    // A column not given is stored as NULL.
    for (auto [nome, tipo] : {std::pair{"CODIGO_FORNECEDOR", db::ftFloat}, {"CODIGO_CLIENTE", db::ftFloat},
                              {"CODIGO_TIPO_LIGACAO", db::ftFloat}, {"CODIGO_GRUPO_TENSAO", db::ftFloat},
                              {"ID_CONTRATO", db::ftFloat}, {"VENCIMENTO_PARCELA", db::ftDate},
                              {"ID_MODALIDADE_TRANSPORTE", db::ftFloat}, {"VALOR_FCP_ST", db::ftFloat},
                              {"VALOR_FCP_ST_RET", db::ftFloat}, {"ORIGEM_FRETE", db::ftFloat},
                              {"DESTINO_FRETE", db::ftFloat}}) {
        // The type is set by hand because some of these parameters get no value later, and a NULL
        // brings no type of its own.
        P(nome).DataType = tipo;
        P(nome).Clear();
    }
    // Assigns only when there is something to assign; otherwise the parameter keeps the NULL set
    // by the loop above, so this may be used only after that loop and for names listed in it.
    auto talvez = [&P](const char* nome, const rtl::Variant& v) {
        if (!v.IsNullOrEmpty()) P(nome).SetValue(v);
    };
    P("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(nota);
    // Only one of the two partner columns is filled; the other stays NULL from the loop above.
    if (devolucao)
        P("CODIGO_CLIENTE").SetAsFloat(CodigoClienteNota);
    else
        P("CODIGO_FORNECEDOR").SetAsFloat(codFornec);
    P("NOTA_ENTRADA").SetAsString(NumeroNota);
    P("SERIE").SetAsString(Serie);
    // The model of the document, and a power-supply model's connection data.
    db::TQuery& modelo = *Q_ModeloDocumento;
    modelo.Close();
    modelo.SQL().Clear();
    modelo.SQL().Add("SELECT ID_MODELO_DOCUMENTO_EFD, CODIGO FROM KORVA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :codigo");
    modelo.ParamByName("codigo").SetAsString(Especie);
    modelo.Open();
    // A model code that is not in the table is stored as 0, not as NULL, and the posting goes on.
    P("ID_MODELO_DOCUMENTO_EFD").SetAsFloat(modelo.IsEmpty() ? 0 : modelo.FieldByName("ID_MODELO_DOCUMENTO_EFD").AsFloat());
    const std::string codigoModelo = modelo.IsEmpty() ? std::string() : modelo.FieldByName("CODIGO").AsString();
    // The connection type and voltage group apply only to models 06, 28 and 29, and only when the
    // materials parameters are open with a row. In every other case both columns stay NULL.
    if ((codigoModelo == "06" || codigoModelo == "28" || codigoModelo == "29") && Q_ParametrosMateriais->Active() &&
        !Q_ParametrosMateriais->IsEmpty()) {
        talvez("CODIGO_TIPO_LIGACAO", Q_ParametrosMateriais->FieldByName("CODIGO_TIPO_LIGACAO").Value());
        talvez("CODIGO_GRUPO_TENSAO", Q_ParametrosMateriais->FieldByName("CODIGO_GRUPO_TENSAO").Value());
    }
    // Both spellings of a model end in one label: "55" and "NFe" give "NFe", "57" and "CTe" give
    // "CTe", and anything else, such as "06", gives "NF".
    P("ESPECIE").SetAsString(Especie == "55" || Especie == "NFe" ? "NFe" : Especie == "57" || Especie == "CTe" ? "CTe" : "NF");
    P("DATA_EMISSAO").SetAsDate(edt_DataEmi->Date());
    P("DATA_ENTRADA").SetAsDateTime(edt_Data->Date());
    P("SENHA").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_SENHA_NOTA"));
    // The category set by DefineCategoriaGravacao at the start of the posting, so a number typed
    // just before the click is the one stored.
    P("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(SeqCategoriaEntrada());
    P("USUARIO").SetAsString(U_KORVA::RetornaUsuario());
    // The contract of an expense category.
    if (contrato_despesa == 1) {
        // The default of 0 for a text that is no number is not expected to be stored:
        // ConfereAntesDaGravacao has already refused a zero contract and an empty due date for
        // these categories.
        P("ID_CONTRATO").SetAsFloat(double(rtl::StrToInt64Def(rtl::Trim(edtContrato->Text()), 0)));
        P("VENCIMENTO_PARCELA").SetAsDate(edtDataVencimento->Date());
    }
    // "C" is the default and stays for a CT-e or when no NF-e is loaded. For an NF-e, mode "0"
    // gives "C" and any other mode, such as "1" or "9", gives "F".
    std::string frete = "C";
    if (TipoDocumento() != "CTe")
        if (const std::optional<std::string> modFrete = ModalidadeFreteNFe()) frete = *modFrete == "0" ? "C" : "F";
    P("TIPO_FRETE").SetAsString(frete);
    P("DATA_LIVRO").SetAsDate(edt_Data->Date());
    P("UF").SetAsString(UF);
    P("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    P("DESPESAS_ACESSORIAS").SetAsFloat(Valor(DespesasAcessorias));
    P("VALOR_TOTAL").SetAsFloat(Valor(ValorTotal));
    P("DESCONTOS").SetAsFloat(Valor(Descontos));
    // A service category keeps the products' (or the CT-e's service) total as
    // the service value; the text must then be there.
    if (CabecalhoDeServico()) {
        // The amount goes to one column and the other is set to 0. With products of 1500.00, a
        // service category stores VALOR_SERVICO 1500 and TOTAL_PRODUTOS 0; the other branch stores
        // the reverse.
        P("TOTAL_PRODUTOS").SetAsFloat(0);
        P("VALOR_SERVICO").SetAsFloat(
            xmlimport_detail::ValorXML(TipoDocumento() == "CTe" ? valorServico : TotalProdutos).ToDouble());
    } else {
        P("VALOR_SERVICO").SetAsFloat(0);
        P("TOTAL_PRODUTOS").SetAsFloat(Valor(TotalProdutos));
    }
    P("VALOR_IPI").SetAsFloat(Valor(ValorIPINota));
    P("FRETE").SetAsFloat(Valor(ValorFrete));
    P("PESO_BRUTO").SetAsFloat(Valor(PesoBruto));
    P("PESO_LIQUIDO").SetAsFloat(Valor(PesoLiquido));
    P("ESPECIE_VOLUMES").SetAsString(xmlimport_detail::EspecieVolumesNota(EspVol));
    P("SUBSTITUICAO_ICMS").SetAsFloat(Valor(SubstituicaoICMS));
    P("PLACA_VEICULO").SetAsString(PlacaTransporte);
    // An NF-e's identifier carries "NFe" in front of the key's digits. The stripped key is both
    // stored and used for the duplicate check below, so the two have to keep the same form.
    const std::string chave = rtl::StringReplace(ChaveAcessoNFe, "NFe", "", rtl::rfReplaceAll);
    P("CHAVE_ACESSO_NFE").SetAsString(chave);
    P("UF_PLACA").SetAsString(UFTransportadora);
    talvez("VALOR_FCP_ST", ValorOuNulo(Valor_FCP_ST));
    talvez("VALOR_FCP_ST_RET", ValorOuNulo(Valor_FCP_ST_RET));
    // A municipality with no code, or one not found in the city table, leaves the column NULL and
    // does not stop the posting.
    talvez("ORIGEM_FRETE", Cidade(cMunicipioOrigem));
    talvez("DESTINO_FRETE", Cidade(cMunicipioDestino));
    // A value below 1 means no transport mode, and the column stays NULL.
    if (vIdModalidadeTransporte >= 1) P("ID_MODALIDADE_TRANSPORTE").SetAsFloat(vIdModalidadeTransporte);
    // Looked for here, in the transaction the header is inserted in,
    // whatever opening the document checked: two stations that opened one
    // document before either posted book it once.
    xmlimport_detail::RecusaNotaJaCadastrada(CodigoEmpresa, chave);
    q.Prepare();
    q.ExecSQL();
    return nota;
}

// Runs after the header insert, since its rows carry that invoice's number. The cattle orders and
// the reports are independent: a category may ask for either, both or neither.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaVinculosNota(double Nota) {
    if (ordem_compra_animais == 1 && !RxMemoryOcAnimais->IsEmpty()) {
        db::TDataSet& oc = *RxMemoryOcAnimais;
        try {
            for (oc.First(); !oc.Eof(); oc.Next()) {
                foundation_detail::Consulta q;
                q.Linha("insert into KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO, "
                        "SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO) values "
                        "(KORVA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO.nextval, :SEQUENCIAL_NOTA_ENTRADA, "
                        ":ID_ORDEM_COMPRA_GADO)");
                q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
                q.ParamByName("ID_ORDEM_COMPRA_GADO").SetValue(oc.FieldByName("ID_ORDEM_COMPRA_GADO").Value());
                q.ExecSQL();
            }
        } catch (const rtl::Exception& e) {
            // Puts the failing step in front of the cause. B_GravaClick then adds the invoice
            // number and rolls back, so order links already inserted disappear with the header.
            throw rtl::Exception(" - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!" +
                                 e.Message());
        }
    }
    // Everything below concerns the reports only; a step meant for all invoices belongs above this
    // line.
    if (solicita_boletim_ocorrencia != 1 || RxMemoryBO->IsEmpty()) return;
    // The reports' NOTA_ENTRADA mark is touched only when the category has the
    // IMPRIME_NOTA_DEVOLUCAO field and it reads 0; otherwise just the invoice number changes.
    const bool marcaNota = q_CategoriaEntrada->Active() && q_CategoriaEntrada->FindField("IMPRIME_NOTA_DEVOLUCAO") &&
                           q_CategoriaEntrada->FieldByName("IMPRIME_NOTA_DEVOLUCAO").AsInteger() == 0;
    // Links or unlinks the report on the current row of RxMemoryBO: a number sets the invoice, a
    // Null variant clears it. The marca text is appended to the SET list, so it has to begin with
    // a comma. A report whose OPERACAO is 'R' matches no row and is passed over without an error.
    auto liga = [&](const rtl::Variant& nota, const char* marca) {
        foundation_detail::Consulta q;
        q.Linha("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV").Linha("SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
        if (marcaNota) q.Linha(marca);
        q.Linha("WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV")
            .Linha("  AND BOLETIM_OCORRENCIA_DEV.OPERACAO  <> 'R' ");
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").DataType = db::ftFloat;
        if (nota.IsNullOrEmpty())
            q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").Clear();
        else
            q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
        q.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").SetValue(RxMemoryBO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV").Value());
        q.ExecSQL();
    };
    db::TDataSet& bo = *RxMemoryBO;
    try {
        for (bo.First(); !bo.Eof(); bo.Next()) liga(rtl::Variant(Nota), ",NOTA_ENTRADA = 1");
        // The financial rule matters only while its group is shown. The choice is first enabled,
        // then locked again if BoletimPedidoCartao answers yes for this invoice, which by now has
        // its reports linked.
        if (GRB_RegraFinanceira->Visible()) {
            cxDB_RegraFinanceira->SetEnabled(true);
            if (BoletimPedidoCartao(Nota)) {
                foundation_detail::Consulta u;
                u.Linha("UPDATE KORVA_MAT.NOTA_ENTRADA SET REGRA_FINANCEIRA_DEVOLUCAO = 'R' WHERE "
                        "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
                u.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
                u.ExecSQL();
                // The first option is selected and the control locked, so the rule just stored as
                // 'R' cannot be changed from this control.
                cxDB_RegraFinanceira->SetItemIndex(0);
                cxDB_RegraFinanceira->SetEnabled(false);
            }
        }
    } catch (const rtl::Exception& e) {
        // The report being linked goes back to no invoice.
        liga(rtl::Variant(), ",NOTA_ENTRADA = 0");
        // Reports linked by earlier turns of the loop are not undone one by one here; the rollback
        // in B_GravaClick takes them back.
        throw rtl::Exception(" - Operação não realizada! Problemas ao adicionar o B.O.!" + e.Message());
    }
}
