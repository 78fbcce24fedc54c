#include "inbound/xmlimport/detail/Workspace.h"

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Entrada.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/cxGrid.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace inbound_detail {

bool ValidaEmissaoCompra(const rtl::Variant& categoria) {
    const rtl::Variant v = U_KORVA::RetornaCampo("korva_mat.categoria_nota_entrada", "validar_emissao_ordem_compra",
                                                 "sequencial_categoria_entrada", "", categoria);
    return !v.IsNullOrEmpty() && v.AsInteger() == 1;
}

std::string SituacaoNfePropria(double sequencial_nota) {
    foundation_detail::Consulta q;
    q.Linha("SELECT NF.SITUACAO FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_MAT.NOTA_ENTRADA N")
        .Linha(" WHERE NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")
        .Linha("   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial_nota);
    q.Open();
    return q.IsEmpty() ? "D" : q.FieldByName("SITUACAO").AsString();
}

vcl::TDBLookupComboBox* ComboEmpresa(rtl::TComponent* owner, vcl::TWinControl* parent, db::TDataSource* ds) {
    return vcl::Make<vcl::TDBLookupComboBox>(owner, parent, "Combo_Empresa")
        .Bounds(8, 20, 330, 21)
        .TabStop(true)
        .With([ds](vcl::TDBLookupComboBox& c) {
            c.SetListSource(ds);
            c.KeyField = "CODIGO_EMPRESA";
            c.ListField = "RAZAO_SOCIAL";
        });
}

std::vector<int> RegistrosMarcados(vcl::TcxGridTableView& view, int coluna, const char* situacao) {
    vcl::TcxGridColumn* colSituacao = situacao ? view.GetColumnByFieldName("SITUACAO") : nullptr;
    auto& dc = view.DataController;
    auto marcado = [&](int r) {
        const rtl::Variant v = dc.Values(r, coluna);
        if (v.IsNullOrEmpty() || v.AsString() != "1") return false;
        if (!situacao) return true;
        const rtl::Variant s = colSituacao ? dc.Values(r, colSituacao->Index()) : rtl::Variant();
        return !s.IsNullOrEmpty() && s.AsString() == situacao;
    };
    const int total = dc.RecordCount();
    std::vector<bool> mostrado(size_t(total), false);
    std::vector<int> marcados;
    for (int r : view.RowRecords()) {
        if (r < 0 || r >= total) continue;
        mostrado[size_t(r)] = true;
        if (marcado(r)) marcados.push_back(r);
    }
    for (int r = 0; r < total; ++r)
        if (!mostrado[size_t(r)] && marcado(r)) marcados.push_back(r);
    return marcados;
}

int ContaMarcadas(vcl::TcxGridTableView& view, int coluna, const char* situacao) {
    return int(RegistrosMarcados(view, coluna, situacao).size());
}

void PintaSituacao(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                   vcl::TcxGridTableDataCellViewInfo* AViewInfo,
                   std::initializer_list<std::pair<const char*, vcl::TColor>> cores) {
    ACanvas->Font.Color = vcl::clBlack;
    ACanvas->Font.Style = {};
    vcl::TcxGridColumn* situacao = Sender->GetColumnByFieldName("SITUACAO");
    const rtl::Variant letra = situacao && AViewInfo->GridRecord ? AViewInfo->GridRecord->Values(situacao->Index())
                                                                 : rtl::Variant();
    const std::string s = letra.IsNullOrEmpty() ? std::string() : letra.AsString();
    for (const auto& [l, cor] : cores)
        if (s == l) ACanvas->Font.Color = cor;
    if (AViewInfo->Selected) {
        ACanvas->Font.Color = vcl::clWhite;
        ACanvas->Brush.Color = vcl::clNavy;
    }
    ACanvas->FillRect(AViewInfo->Bounds);
}

void FormataLista(db::TDataSet& DataSet, bool timbrado, const std::string& mascara) {
    if (timbrado) {
        db::TField& nota = DataSet.FieldByName("NOTA_ENTRADA");
        if (auto* n = dynamic_cast<db::TNumericField*>(&nota)) n->DisplayFormat = mascara;
        nota.EditMask = mascara;
    }
    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI",
                          "VALOR_SERVICO", "VALOR_TITULO", "VALOR_FCP_ST"})
        if (auto* n = dynamic_cast<db::TNumericField*>(&DataSet.FieldByName(c))) n->DisplayFormat = "###,###,##0.00";
    for (const char* c : {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"})
        if (auto* n = dynamic_cast<db::TNumericField*>(&DataSet.FieldByName(c))) n->DisplayFormat = ",0.00";
    DataSet.FieldByName("CHAVE_ACESSO_NFE").EditMask = U_KORVA::kMascaraChaveAcesso;
}

db::TQuery* ConsultaForm(rtl::TComponent* owner, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = vcl::Make<db::TQuery>(owner, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) AdicionaLinha(*q, l);
    return q;
}

void AdicionaLinha(db::TQuery& q, const char* linha) { q.SQL().Add(linha); }

namespace {

// How a column's value is written: as it stands, 0 for null, null for 0,
// 'N' for null.
enum class Regra { Valor, NuloZero, ZeroNulo, NuloN };
struct ColunaGravada {
    const char* Nome;
    Regra Como;
};

// The columns insert and modify write, in the stored form's order.
const ColunaGravada kColunasGravadas[] = {
    {"CODIGO_FORNECEDOR", Regra::ZeroNulo}, {"CODIGO_EMPRESA", Regra::Valor},
    {"NOTA_ENTRADA", Regra::Valor}, {"SERIE", Regra::Valor}, {"ESPECIE", Regra::Valor},
    {"DATA_EMISSAO", Regra::Valor}, {"DATA_ENTRADA", Regra::Valor}, {"DESPESAS_ACESSORIAS", Regra::NuloZero},
    {"VALOR_TOTAL", Regra::Valor}, {"DESCONTOS", Regra::NuloZero}, {"TOTAL_PRODUTOS", Regra::NuloZero},
    {"NOTA_SAIDA", Regra::Valor}, {"ORIGEM", Regra::Valor}, {"CONFERIDA", Regra::NuloN},
    {"VALOR_IPI", Regra::NuloZero}, {"OBSERVACOES", Regra::Valor}, {"FRETE", Regra::NuloZero},
    {"SITUACAO", Regra::Valor}, {"SEQUENCIAL_CATEGORIA_ENTRADA", Regra::Valor}, {"CODIGO_OBJETO_CUSTO", Regra::Valor},
    {"CODIGO_EMPENHO", Regra::Valor}, {"DOCUMENTO", Regra::Valor}, {"SUBSTITUICAO_ICMS", Regra::NuloZero},
    {"CODIGO_CLIENTE", Regra::ZeroNulo}, {"VALOR_SERVICO", Regra::NuloZero}, {"NUMERO_COMPLEMENTO", Regra::Valor},
    {"CODIGO_INDICE", Regra::Valor}, {"ID_PROPRIEDADE_RURAL", Regra::Valor}, {"UF_DESTINO", Regra::Valor},
    {"NOTA_COMPLEMENTO", Regra::Valor}, {"SERIE_COMPLEMENTO", Regra::Valor}, {"CODIGO_FUNCIONARIO", Regra::Valor},
    {"CHAVE_ACESSO_NFE", Regra::Valor}, {"ID_BOLETIM_OCORRENCIA_DEV", Regra::Valor}, {"PLACA_VEICULO", Regra::Valor},
    {"UF_PLACA", Regra::Valor}, {"TIPO_FRETE", Regra::Valor}, {"ID_RECEPCAO_PRODUTO", Regra::Valor},
    {"ID_MODALIDADE_TRANSPORTE", Regra::Valor}, {"ID_CONTA_CORRENTE_AGENTE", Regra::Valor},
    {"PESO_BRUTO", Regra::Valor}, {"PESO_LIQUIDO", Regra::Valor}, {"ID_ORDEM_COMPRA_ANIMAL", Regra::Valor},
    {"VALOR_IMPOSTO_IMPORTACAO", Regra::Valor}, {"ID_MODELO_DOCUMENTO_EFD", Regra::Valor},
    {"ESPECIE_VOLUMES", Regra::Valor}, {"QUANTIDADE_VOLUMES", Regra::Valor}, {"ID_CONTROLE_TIMBRADO", Regra::Valor},
    {"FORMA_PAGAMENTO", Regra::Valor}, {"IMPORTADA", Regra::Valor}, {"TIPO_DOCUMENTOS_RELACIONADOS", Regra::Valor},
    {"RATEIO_MANUAL", Regra::Valor}, {"ID_CONTRATO", Regra::Valor}, {"SEQUENCIAL_TITULO_PAGAR", Regra::Valor},
    {"VENCIMENTO_PARCELA", Regra::Valor}, {"CODIGO_TIPO_LIGACAO", Regra::Valor}, {"CODIGO_GRUPO_TENSAO", Regra::Valor},
    {"ID_CONTA_CORRENTE_ENTIDADE", Regra::Valor}, {"ORIGEM_FRETE", Regra::Valor}, {"DESTINO_FRETE", Regra::Valor},
    {"REGRA_FINANCEIRA_DEVOLUCAO", Regra::Valor}, {"VALOR_RESSARCIMENTO", Regra::Valor},
    {"INFORMACOES_ADICIONAIS_FISCO", Regra::Valor}, {"VALOR_FCP_ST", Regra::Valor}, {"VALOR_FCP_ST_RET", Regra::Valor},
};
// Written by insert only: the key, the ticket and the vouchers.
const char* const kSoInsercao[] = {"SEQUENCIAL_NOTA_ENTRADA", "SENHA", "VOUCHER", "VOUCHER_UTILIZADO"};
// Written by modify only: the divergence write-off, the carrier and the
// monophasic ICMS withheld.
const char* const kSoAlteracao[] = {"USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA",
                                    "JUSTIFICATIVA_BAIXA_DIVERGEN", "SEQUENCIAL_TRANSPORTADORA", "QBCMONORETEN",
                                    "VICMSMONORETEN"};

std::string Valor(const std::string& c, Regra r) {
    switch (r) {
    case Regra::NuloZero: return "NVL(:" + c + ", 0)";
    case Regra::ZeroNulo: return "DECODE(:" + c + ", 0, NULL, :" + c + ")";
    case Regra::NuloN: return "NVL(:" + c + ", 'N')";
    case Regra::Valor: break;
    }
    return ":" + c;
}

}  // namespace

void PreencheGravacaoNotaEntrada(db::TUpdateSQL& upd) {
    std::string colunas = "SEQUENCIAL_NOTA_ENTRADA, SENHA, VOUCHER, VOUCHER_UTILIZADO";
    std::string valores = ":SEQUENCIAL_NOTA_ENTRADA, NVL(:SENHA, 0), :VOUCHER, :VOUCHER_UTILIZADO";
    std::string altera;
    for (const ColunaGravada& c : kColunasGravadas) {
        const std::string nome = c.Nome;
        colunas += ", " + nome;
        valores += ", " + Valor(nome, c.Como);
        std::string novo = Valor(nome, c.Como);
        // The stored key changes only for a document the firm does not issue
        // (a null IMPRIME_NOTA counts as issued) that was not imported.
        if (nome == "CHAVE_ACESSO_NFE")
            novo = "decode(:imprime_nota,0,decode(NVL(IMPORTADA,0),1,CHAVE_ACESSO_NFE,:CHAVE_ACESSO_NFE),CHAVE_ACESSO_NFE)";
        else if (nome == "VALOR_TOTAL" || nome == "VALOR_RESSARCIMENTO")
            novo = "NVL(:" + nome + ", 0)";
        altera += (altera.empty() ? "" : ",\n       ") + nome + " = " + novo;
    }
    for (const char* c : kSoAlteracao) altera += std::string(",\n       ") + c + " = :" + c;
    static_assert(std::size(kSoInsercao) == 4);

    upd.InsertSQL().Add("INSERT /*PRG #1753*/ INTO KORVA_MAT.NOTA_ENTRADA (" + colunas + ")");
    upd.InsertSQL().Add("VALUES (" + valores + ")");
    upd.ModifySQL().Add("UPDATE /*PRG #1753*/ KORVA_MAT.NOTA_ENTRADA");
    upd.ModifySQL().Add("   SET " + altera);
    upd.ModifySQL().Add(" WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA");
    upd.DeleteSQL().Add("delete /*PRG #1753*/ from KORVA_MAT.NOTA_ENTRADA");
    upd.DeleteSQL().Add(" where SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA");
}

void DefineNotaSuprimento(int valor) {
    foundation_detail::Consulta q;
    q.Linha("Begin ")
        .Linha(std::string("  Korva_mat.pkg_nota_entrada.set_nota_suprimento(") + (valor ? "1" : "0") + ");")
        .Linha("commit;")
        .Linha("End;");
    q.ExecSQL();
}

INotaEntradaDetalhe& Detalhe(TF_Nota_Entrada_Novo& f) {
    if (!f.DetalheNovo) f.DetalheNovo = Aberturas::Abre<Aberturas::TF_Nota_Entrada_Detalhe_Novo>(&f);
    return *f.DetalheNovo;
}

void Recusa(std::string_view texto, vcl::TMsgDlgType tipo) {
    if (U_Nota_Entrada_Flags::ImportacaoMultiCTe) throw rtl::Exception(std::string(texto));
    vcl::MessageDlg(texto, tipo, {vcl::mbOK}, 0);
    rtl::Abort();
}

void RecusaCaixa(std::string_view texto, std::string_view caption) {
    if (U_Nota_Entrada_Flags::ImportacaoMultiCTe) throw rtl::Exception(std::string(texto));
    vcl::Application->MessageBox(texto, caption, vcl::MB_OK | vcl::MB_ICONEXCLAMATION);
    rtl::Abort();
}

bool Pergunta(std::string_view texto, vcl::TMsgDlgType tipo) {
    if (U_Nota_Entrada_Flags::ImportacaoMultiCTe) throw rtl::Exception(std::string(texto));
    return vcl::MessageDlg(texto, tipo, vcl::mbYesNo, 0) == vcl::mrYes;
}

}  // namespace inbound_detail
