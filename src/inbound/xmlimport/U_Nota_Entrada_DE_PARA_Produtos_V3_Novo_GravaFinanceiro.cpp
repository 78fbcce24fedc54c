// What the new invoice owes and where its cost goes: the distribution lines
// (and a freight trip's expense), the purchase orders it delivers, the
// payable titles of the title grid (new ones or the advances the document
// settles, each with its cost and, approved on the screen, its approval),
// the documents it relates to and the transfer orders' box counts.
#include <algorithm>
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/DocumentosRelacionados.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

// A float parameter, Null when the value is.
void Numero(db::TParam& p, const db::TField& f, bool ZeroSeNulo = false) {
    p.DataType = db::ftFloat;
    if (!f.IsNull())
        p.SetAsFloat(f.AsFloat());
    else if (ZeroSeNulo)
        p.SetAsFloat(0);
    else
        p.Clear();
}

int Opcao(db::TQuery& Categoria, const char* Campo) {
    return Categoria.Active() && Categoria.FindField(Campo) ? Categoria.FieldByName(Campo).AsInteger() : 0;
}

// The species allowed to the database user.
bool EspeciePermitida(const rtl::Variant& Especie, const std::string& Usuario) {
    if (Especie.IsNullOrEmpty()) return false;
    foundation_detail::Consulta q;
    q.Linha("SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :ESPECIE AND USUARIO = :USUARIO");
    q.ParamByName("ESPECIE").SetValue(Especie);
    q.ParamByName("USUARIO").SetAsString(Usuario);
    q.Open();
    return !q.IsEmpty();
}

rtl::Variant Coluna(const std::string& SQL, const char* Param, const rtl::Variant& Valor) {
    foundation_detail::Consulta q;
    q.Linha(SQL);
    q.ParamByName(Param).SetValue(Valor);
    q.Open();
    return q.IsEmpty() ? rtl::Variant() : q.Fields(0).Value();
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaDistribuicaoNota(double Nota) {
    const bool viagens = Opcao(*q_CategoriaEntrada, "UTILIZA_DESPESA_VIAGEM") == 1;
    db::TDataSet& d = *RxMDistribuicaoCusto;
    d.SetFiltered(false);
    db::TQuery& q = *Q_InsereDistribuicaoCusto;
    xmlimport_detail::PoeSQL(
        q, {"begin",
            "  INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
            "CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ID_BEM, VALOR, "
            "ID_VIAGEM)",
            "  VALUES (:ID_OBJETO_CUSTO_ITEM_ENTRADA, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, "
            ":SEQUENCIAL_NOTA_ENTRADA, DECODE(:CODIGO_OBJETO_CUSTO,0,NULL,:CODIGO_OBJETO_CUSTO), :CODIGO_EMPENHO, "
            ":ID_BEM, :VALOR, :ID_VIAGEM);",
            "end;"});
    db::TQuery& despesa = *Q_InsereDistribuicaoCustoDespesa;
    // The trip's expense of the line: updated when recorded, else inserted.
    xmlimport_detail::PoeSQL(
        despesa,
        {"begin",
         "  update korva_fis.cte_viagem_despesa",
         "     set desconta_adiantamento = :desconta_adiantamento, despesa_valor = :despesa_valor,",
         "         codigo_conta_contabil = :codigo_conta_contabil, codigo_objeto_custo = :codigo_objeto_custo,",
         "         codigo_fornecedor = :codigo_fornecedor, id_bem = :id_bem, quantidade = :quantidade,",
         "         deduzir_comissao_motorista = :deduzir_comissao_motorista",
         "   where id_cte_viagem = :id_cte_viagem and id_objeto_custo_item_entrada = :id_objeto_custo_item_entrada",
         "     and origem = 'CI';",
         "  if sql%rowcount = 0 then",
         "    insert into korva_fis.cte_viagem_despesa (id_cte_viagem_despesa, id_cte_viagem,",
         "           id_objeto_custo_item_entrada, origem, desconta_adiantamento, despesa_valor,",
         "           codigo_conta_contabil, codigo_objeto_custo, codigo_fornecedor, id_bem, quantidade,",
         "           deduzir_comissao_motorista)",
         "    values (korva_fis.sq_cte_viagem_despesa.nextval, :id_cte_viagem, :id_objeto_custo_item_entrada, 'CI',",
         "           :desconta_adiantamento, :despesa_valor, :codigo_conta_contabil, :codigo_objeto_custo,",
         "           :codigo_fornecedor, :id_bem, :quantidade, :deduzir_comissao_motorista);",
         "  end if;",
         "end;"});
    for (d.First(); !d.Eof(); d.Next()) {
        const double linha = U_KORVA::RetornaSequencia("KORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA");
        q.ParamByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").SetAsFloat(linha);
        q.ParamByName("CODIGO_MATERIAL").SetAsString(rtl::Trim(d.FieldByName("ProdutoPara").AsString()));
        const double almox = d.FieldByName("CodigoAlmoxarifado").AsFloat();
        q.ParamByName("CODIGO_ALMOXARIFADO").SetAsFloat(almox != 0 ? almox : UltimoAlmoxarifado);
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
        Numero(q.ParamByName("CODIGO_OBJETO_CUSTO"), d.FieldByName("CodigoObjetoCusto"), true);
        // Only the trip-expense dialog fills CODIGO_EMPENHO; lines typed in the
        // grid or built from orders and freight carry their account in
        // CodigoContaContabil alone, and must not be posted without it.
        const db::TField& empenho = d.FieldByName("CODIGO_EMPENHO");
        Numero(q.ParamByName("CODIGO_EMPENHO"), empenho.IsNull() ? d.FieldByName("CodigoContaContabil") : empenho);
        Numero(q.ParamByName("ID_BEM"), d.FieldByName("ID_BEM"));
        Numero(q.ParamByName("VALOR"), d.FieldByName("Valor"));
        const bool comViagem = viagens && !d.FieldByName("ID_VIAGEM").IsNull();
        q.ParamByName("ID_VIAGEM").DataType = db::ftFloat;
        if (comViagem)
            q.ParamByName("ID_VIAGEM").SetAsFloat(d.FieldByName("ID_VIAGEM").AsFloat());
        else
            q.ParamByName("ID_VIAGEM").Clear();
        q.ExecSQL();
        if (!comViagem) continue;
        despesa.ParamByName("id_cte_viagem").SetAsFloat(d.FieldByName("ID_VIAGEM").AsFloat());
        despesa.ParamByName("id_objeto_custo_item_entrada").SetAsFloat(linha);
        Numero(despesa.ParamByName("desconta_adiantamento"), d.FieldByName("VIAGEM_DESCONTAR_ADIANTAMENTO"), true);
        Numero(despesa.ParamByName("despesa_valor"), d.FieldByName("Valor"));
        Numero(despesa.ParamByName("codigo_conta_contabil"), d.FieldByName("CodigoCC"));
        Numero(despesa.ParamByName("codigo_objeto_custo"), d.FieldByName("CodigoObjetoCusto"));
        despesa.ParamByName("codigo_fornecedor").SetAsFloat(codigo_fornecedor);
        Numero(despesa.ParamByName("id_bem"), d.FieldByName("ID_BEM"));
        Numero(despesa.ParamByName("quantidade"), d.FieldByName("QUANTIDADE_OS_MANUTENCAO"));
        Numero(despesa.ParamByName("deduzir_comissao_motorista"), d.FieldByName("VIAGEM_DESCONTAR_COMISSAO"), true);
        despesa.ExecSQL();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PoeSQLCobranca(db::TQuery& Cobranca) {
    xmlimport_detail::PoeSQL(Cobranca, {"SELECT P.CODIGO_EMPRESA_LOCAL FROM KORVA_FIN.PARAMETRO_LOCAL_COBRANCA P",
                                        " WHERE P.USUARIO = TRIM(USER) AND P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA"});
}

rtl::Variant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EspecieTituloGravacao(const std::string& Usuario) {
    rtl::Variant especie = Coluna("SELECT SEQUENCIAL_ESPECIE_TITULO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA "
                                  "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
                                  "CATEGORIA", SeqCategoriaEntrada());
    if (EspeciePermitida(especie, Usuario)) return especie;
    especie = Coluna("SELECT SEQUENCIAL_ESPECIE_DEFAULT FROM KORVA_MAT.PARAMETRO_MATERIAIS "
                     "WHERE CODIGO_EMPRESA = :EMPRESA",
                     "EMPRESA", rtl::Variant(CodigoEmpresa));
    if (EspeciePermitida(especie, Usuario)) return especie;
    vcl::MessageDlg("Espécie de Título não permitida para o usuário! Verifique!", vcl::mtError, {vcl::mbOK});
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaTitulosNota(double Nota) {
    db::TQuery& cobranca = *Q_ParametroCobranca;
    PoeSQLCobranca(cobranca);
    cobranca.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    cobranca.Open();
    const double empresaLocal =
        cobranca.IsEmpty() ? CodigoEmpresa : cobranca.FieldByName("CODIGO_EMPRESA_LOCAL").AsFloat();
    cobranca.Close();

    // The rows by due date, ascending, as the grid shows them once sorted.
    struct Linha {
        double Fornecedor = 0, Valor = 0, Sequencial = 0;
        rtl::TDateTime Vencimento = 0;  // the order of the rows
        std::string TextoVencimento;    // the due date as the grid shows it
        std::string Aprovado, Adiantamento;
    };
    std::vector<Linha> linhas;
    db::TDataSet& t = *RxMTitulos;
    for (t.First(); !t.Eof(); t.Next()) {
        Linha l;
        l.Fornecedor = t.FieldByName("Fornecedor").AsFloat();
        // The shown value without its thousands separators.
        l.Valor = rtl::StrToFloat(rtl::StringReplace(t.FieldByName("Valor").DisplayText(), ".", "", rtl::rfReplaceAll));
        l.Vencimento = t.FieldByName("DataVencimento").AsDateTime();
        l.TextoVencimento = t.FieldByName("DataVencimento").DisplayText();
        l.Aprovado = t.FieldByName("Aprovado").AsString();
        // A list without advances (the older screen's) has no advance fields.
        if (const db::TField* a = t.FindField("Adiantamento")) l.Adiantamento = a->AsString();
        if (const db::TField* s = t.FindField("SequencialTitulo")) l.Sequencial = s->AsFloat();
        linhas.push_back(l);
    }
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha& a, const Linha& b) { return a.Vencimento < b.Vencimento; });
    const std::string usuario = rtl::UpperCase(rtl::Trim(U_KORVA::RetornaUsuario()));
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        const rtl::Variant entidade = U_KORVA::RetornaCampo("korva_mat.fornecedor", "id_entidade", "codigo_fornecedor",
                                                            "", rtl::Variant(l.Fornecedor));
        if (U_KORVA::EntidadeAtiva(rtl::StrToFloat(rtl::VarToStr(entidade))) == 0)
            RecusaEntidadeInativa(
                " - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        double titulo = 0;
        if (l.Adiantamento == "1") {
            titulo = l.Sequencial;
            foundation_detail::Consulta u;
            u.Linha("UPDATE KORVA_FIN.TITULO_PAGAR")
                .Linha("   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
                .Linha(" WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
            u.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
            u.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(titulo);
            u.ExecSQL();
            foundation_detail::Consulta s;
            s.Linha(" SELECT /*PRG #1754*/ NVL(SUM(VN.VALOR_PAGO),0) VALOR ")
                .Linha("   FROM KORVA_MAT.VENCIMENTOS_NOTA VN, KORVA_FIN.TITULO_PAGAR TP")
                .Linha("  WHERE VN.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR")
                .Linha("    AND TP.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL")
                .Linha("    AND VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
            s.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
            s.Open();
            const double pago = s.FieldByName("VALOR").AsFloat();
            if (pago == 0 && nValotTotalNF == 0)
                throw rtl::Exception(
                    "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!");
            if (pago > nValotTotalNF)
                throw rtl::Exception(
                    "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior "
                    "ao valor total da nota!");
        } else {
            const rtl::Variant especie = EspecieTituloGravacao(usuario);
            titulo = U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TITULO_PAGAR");
            db::TQuery& q = *Q_TituloPagar;
            xmlimport_detail::PoeSQL(
                q, {"begin",
                    "  INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, DATA_EMISSAO, "
                    "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, "
                    "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_NOTA_ENTRADA, CODIGO_INDICE, MULTA, "
                    "MORA_DIARIA, DESCONTO, VALOR_PAGO, ABATIMENTO, DESPESAS, DESCONTO_DIARIO, JUROS_MULTA, "
                    "JUROS_MORA, ORIGEM, NUMERO_TITULO_BANCO)",
                    "  VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO, "
                    ":DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO, :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_EMPRESA, "
                    ":CODIGO_EMPRESA_LOCAL, :SEQUENCIAL_NOTA_ENTRADA, (SELECT N.CODIGO_INDICE FROM "
                    "KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA), 0, 0, 0, "
                    "0, 0, 0, 0, 0, 0, 'M', '.');",
                    "end;"});
            q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(titulo);
            q.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(l.Fornecedor);
            q.ParamByName("DATA_EMISSAO").SetAsDate(edt_Data->Date());
            // A cleared due date (or a duplicate without one) is no date: the
            // conversion fails and the posting is rolled back, instead of a
            // title falling due on the null date.
            q.ParamByName("DATA_VENCIMENTO").SetAsDate(rtl::StrToDate(l.TextoVencimento));
            q.ParamByName("VALOR").SetAsFloat(l.Valor);
            q.ParamByName("NUMERO_TITULO").SetAsString(NumeroNota + "-" + std::to_string(i + 1));
            q.ParamByName("SEQUENCIAL_ESPECIE_TITULO").SetValue(especie);
            q.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
            q.ParamByName("CODIGO_EMPRESA_LOCAL").SetAsFloat(empresaLocal);
            q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
            q.ExecSQL();
        }
        foundation_detail::Consulta c;
        c.Linha("BEGIN ").Linha(
            "  KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,"
            ":SEQUENCIAL_TITULO_PAGAR);");
        if (l.Aprovado == "1")
            c.Linha("  KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;")
                .Linha(
                    "  UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = "
                    ":SEQUENCIAL_TITULO_PAGAR AND NVL(SITUACAO_APROVACAO, 'N') <> 'A' ;")
                .Linha("  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;");
        c.Linha("END; ");
        c.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
        c.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(titulo);
        c.ExecSQL();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaOrdensCompraNota(double Nota) {
    if (rtl::Trim(Memo_OrdemCompra->Lines.Text()).empty()) return;
    // Each line of the memo a bound value; a line without its order is skipped.
    xmlimport_detail::ValoresPesquisa valores;
    const std::string lista = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, valores);
    if (lista.empty()) return;
    foundation_detail::Consulta ordens;
    ordens.Linha("SELECT OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA FROM KORVA_MAT.ORDEM_COMPRA OC")
        .Linha(" WHERE OC.ANO_ORDEM_COMPRA || '/' || OC.NUMERO_ORDEM_COMPRA IN (" + lista + ")");
    for (const auto& [nome, valor] : valores) ordens.ParamByName(nome).SetValue(valor);
    ordens.Open();
    db::TQuery& q = *Q_InsereOrdemCompra;
    q.Close();
    q.SQL().Clear();
    for (const char* l :
         {"declare", "  v_inicio date;", "begin",
          "  insert into korva_mat.ordem_compra_entregue (sequencial_nota_entrada, ano_ordem_compra,",
          "         numero_ordem_compra)",
          "  values (:sequencial_nota_entrada, :ano_ordem_compra, :numero_ordem_compra);",
          "  select max(inicio_baixa_oc_fechamento) into v_inicio from korva.config_korva;",
          "  if v_inicio is null or :p_data_entrada < v_inicio then",
          "    korva_mat.pkg_nota_entrada.AtualizaOrdemCompra(:sequencial_nota_entrada);", "  end if;", "end;"})
        q.SQL().Add(l);
    for (ordens.First(); !ordens.Eof(); ordens.Next()) {
        q.ParamByName("sequencial_nota_entrada").SetAsFloat(Nota);
        q.ParamByName("ano_ordem_compra").SetValue(ordens.FieldByName("ANO_ORDEM_COMPRA").Value());
        q.ParamByName("numero_ordem_compra").SetValue(ordens.FieldByName("NUMERO_ORDEM_COMPRA").Value());
        q.ParamByName("p_data_entrada").SetAsDate(edt_Data->Date());
        q.ExecSQL();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaDocumentosRelacionados(double SequencialNotaEntrada) {
    if (Opcao(*q_CategoriaEntrada, "RELACIONAR_DOCUMENTOS") != 1) return;
    db::TQuery& nfe = *Q_BuscaNfe;
    xmlimport_detail::PoeSQL(nfe, {std::string("SELECT t.id_nota_fiscal, t.tipo_documento, t.sequencial_nota, "
                                               "t.especie, t.serie, t.numero_documento, t.data_emissao") +
                                   (BuscaNfeComChave() ? ", t.chave_acesso" : "") +
                                   " FROM korva_nfe.nota_fiscal t WHERE chave_Acesso = :chave_acesso AND "
                                   "t.codigo_empresa = :codigo_empresa"});
    const auto [achouPorChave, tipoRelacao] = xmlimport_detail::GravaDocumentosRelacionados(
        *Q_insereDocReferenciado, nfe, *Q_BuscaNFP, *RxMemoryDocRelacionados, SequencialNotaEntrada, CodigoEmpresa,
        false);
    if (!achouPorChave || !MarcaDocumentosRelacionados()) return;
    foundation_detail::Consulta u;
    u.Linha(
        "UPDATE KORVA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = :TIPO_DOCUMENTOS_RELACIONADOS WHERE "
        "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    u.ParamByName("TIPO_DOCUMENTOS_RELACIONADOS").SetAsString(tipoRelacao);
    u.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(SequencialNotaEntrada);
    u.ExecSQL();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaCaixasNota(double Nota) {
    foundation_detail::Consulta q;
    q.Linha("begin")
        .Linha("  begin")
        .Linha("    korva_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada(:p_sequencial_nota_entrada);")
        .Linha("  end;")
        .Linha("end;");
    q.ParamByName("p_sequencial_nota_entrada").SetAsFloat(Nota);
    q.ExecSQL();
}
