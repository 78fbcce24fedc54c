#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"

#include <algorithm>
#include <memory>

#include "boundary/U_TelasHost.h"
#include "db/Query.h"
#include "foundation/SequenciaNota.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "misc/Extenso.h"
#include "printlayouts/outbound/BlocosVantor.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace ImpressaoNotaAvulsa {

using ImpressaoComum::NovaQuery;
using ImpressaoComum::Registro;

namespace {

// A keyword with the layout's change tag after it.
std::string Com(const std::string& Marca, const std::string& palavra) {
    return Marca.empty() ? palavra : palavra + " " + Marca;
}

// The lines of an item area from its first line down that titles ending on
// line Titulos (0: none) take: the first item prints below them, and they
// count as rows of the page and of the note.
int AbaixoDosTitulos(int Titulos, int Primeira) { return std::max(0, Titulos + 1 - Primeira); }

}  // namespace

std::vector<std::string> SQLNotas(const std::string& Marca, const OpcoesNotas& O) {
    std::vector<std::string> s = {
        Com(Marca, "SELECT") + " NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, ",
        "       NOTA_SAIDA.NOTA_SAIDA, ",
        "       NOTA_SAIDA.SEQUENCIAL_PEDIDO, ",
        "       NOTA_SAIDA.CODIGO_FORNECEDOR, ",
        "       NOTA_SAIDA.ESPECIE, ",
        "       NOTA_SAIDA.SERIE, ",
        "       NOTA_SAIDA.DATA_SAIDA, ",
        "       NOTA_SAIDA.DATA_EMISSAO, "};
    if (O.HoraSaida)
        s.insert(O.HoraAntesDaEmissao ? s.end() - 1 : s.end(), "       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA, ");
    s.insert(s.end(), {"       NOTA_SAIDA.TOTAL_PRODUTOS, ",
                       "       NOTA_SAIDA.VALOR_TOTAL, ",
                       "       NOTA_SAIDA.OBSERVACOES, ",
                       "       NOTA_SAIDA.DESCONTO, ",
                       "       NOTA_SAIDA.FRETE, ",
                       "       NOTA_SAIDA.DESPESAS_ACESSORIAS, ",
                       "       NOTA_SAIDA.OBSERVACOES_LIVROS_FISCAIS, ",
                       "       NOTA_SAIDA.OBSERVACOES_CORPO, ",
                       "       NOTA_SAIDA.OBSERVACOES_ADICIONAIS, ",
                       "       NOTA_SAIDA.QUANTIDADE_VOLUMES, ",
                       "       NOTA_SAIDA.ESPECIE_VOLUMES, ",
                       "       NOTA_SAIDA.MARCA, ",
                       "       NOTA_SAIDA.SITUACAO, ",
                       "       NOTA_SAIDA.PRORROGACAO_VENCIMENTO, ",
                       "       NOTA_SAIDA.DESCONTO_VALOR, ",
                       "       NOTA_SAIDA.SEQUENCIAL_ROMANEIO, ",
                       "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE, ",
                       "       NOTA_SAIDA.SEQUENCIAL_LANCAMENTO, ",
                       "       NOTA_SAIDA.PESO_BRUTO, ",
                       "       NOTA_SAIDA.PESO_LIQUIDO, ",
                       "       NOTA_SAIDA.CODIGO_EMPRESA, "});
    s.insert(s.end(), O.ColunasNota.begin(), O.ColunasNota.end());
    if (O.Empresa) s.insert(s.end(), {"       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, ", "       E.SIF, "});
    s.insert(s.end(), {O.NomeComCodigo ? "       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME NOME_CLIENTE, "
                                       : "       ENTIDADE.NOME NOME_CLIENTE, ",
                       "       CLIENTE.CODIGO_CLIENTE, ",
                       "       CLIENTE.SEQUENCIAL_MODELO_ROTULO, ",
                       "       CLIENTE.SEQUENCIAL_REGIAO_VENDA, ",
                       "       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE, ",
                       "       CLIENTE.NOME_FANTAZIA, ",
                       O.DescricaoDaPropriedade
                           ? "       NVL(PROPRIEDADE_RURAL.DESCRICAO, ENTIDADE.ENDERECO ||' '|| ENTIDADE.NUMERO ) ENDERECO_CLIENTE, "
                           : "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.ENDERECO ||' '|| ENTIDADE.NUMERO, " +
                                 O.EnderecoPropriedade + ") ENDERECO_CLIENTE, ",
                       O.DescricaoDaPropriedade ? "       NVL(PROPRIEDADE_RURAL.BAIRRO, ENTIDADE.BAIRRO) BAIRRO_CLIENTE, "
                                                : "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.BAIRRO, '') BAIRRO_CLIENTE, ",
                       "       (CASE WHEN CONFIG_KORVA.CALCULO_FATURAMENTO IN ('METODO_C') ",
                       "             THEN  DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789')) ",
                       "             ELSE  DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) END) CGC_CLIENTE, ",
                       "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL, DECODE(ENTIDADE.UF,'EX','',ENTIDADE.RG_INSCRICAO), PROPRIEDADE_RURAL." +
                           O.InscricaoPropriedade + ")  " + O.NomeInscricao + ", ",
                       "       CLIENTE.E_MAIL, ",
                       "       DECODE(ENTIDADE.UF,'EX','',ENTIDADE.FONE) FONE_CLIENTE, ",
                       "       CLIENTE.FAX FAX_CLIENTE, ",
                       "       CLIENTE.CEP_COBRANCA, ",
                       "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.CIDADE, C.DESCRICAO) CIDADE_CLIENTE, ",
                       "       CLIENTE.CIDADE_COBRANCA, ",
                       "       CLIENTE.CAIXA_POSTAL, ",
                       "       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA  ENDERECO_COBRANCA, ",
                       "       CLIENTE.BAIRRO_COBRANCA, ",
                       "       CLIENTE.UF_COBRANCA, ",
                       "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL, DECODE(ENTIDADE.UF,'EX','',ENTIDADE.CEP), PROPRIEDADE_RURAL.CEP)  CEP_CLIENTE, ",
                       "       CLIENTE.E_MAIL_COBRANCA, ",
                       "       CLIENTE.FONE_COBRANCA, ",
                       "       CLIENTE.FAX_COBRANCA, ",
                       "       CLIENTE.CAIXA_POSTAL_COBRANCA, ",
                       "       CLIENTE.TIPO_PESSOA, ",
                       "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,DECODE(ENTIDADE.UF,'EX','',ENTIDADE.UF), C.UF)  UF_CLIENTE, ",
                       "       CLIENTE.CGC_MATRIZ, ",
                       "       CLIENTE.CODIGO_CONTA_CONTABIL, ",
                       "       CLIENTE.SUFRAMA, ",
                       "       CLIENTE.LIMITE_CREDITO, ",
                       "       CLIENTE.PONTO_REFERENCIA, "});
    if (O.RegimeDecreto) s.push_back("       CLIENTE.REGIME_RICMS_DECRETO_49113, ");
    s.insert(s.end(), {"       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE, "});
    if (O.TipoPessoaTransportadora) s.push_back("       ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP, ");
    s.insert(s.end(), {"       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA, ",
                       "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN '" + O.SemTransportadora +
                           "' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA, ",
                       O.EnderecoTransportadoraJunto
                           ? "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA, "
                           : "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO  ENDERECO_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.BAIRRO  BAIRRO_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.UF UF_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, ",
                       "       TRANSPORTADORA.TELEFONE  FONE_TRANSPORTADORA, ",
                       "       TRANSPORTADORA.FAX  FAX_TRANSPORTADORA, ",
                       "       NOTA_SAIDA.PLACA_VEICULO, ",
                       "       NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA, ",
                       "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA, "});
    if (O.OrgaoPublico) s.push_back("       CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO, ");
    s.insert(s.end(), O.Colunas.begin(), O.Colunas.end());
    s.insert(s.end(), {
                       "       KORVA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO, ",
                       "       KORVA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO, ",
                       "       KORVA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS, ",
                       O.BaseSoComIcms
                           ? "       DECODE(KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA),0,0,KORVA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)) BASE_ICMS, "
                           : "       KORVA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS, ",
                       "       KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS, "});
    if (O.Iss)
        s.push_back("       (SELECT SUM(VALOR_TOTAL * (ISS/100)) FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_ISS, ");
    if (O.ICMSST != Substituicao::Nenhuma)
        s.insert(s.end(), {"       KORVA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO, ",
                           std::string("       KORVA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ") +
                               (O.ICMSST == Substituicao::Imposto ? "IMPOSTO_ICMS_SUBSTITUICAO, " : "VALOR_ICMS_SUBSTITUICAO, ")});
    s.insert(s.end(), {"       DECODE(KORVA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA),0,NOTA_SAIDA.VALOR_IPI,KORVA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)) VALOR_TOTAL_IPI ",
                       "  FROM KORVA_MAT.NOTA_SAIDA, ",
                       "       KORVA_FIN.CLIENTE, ",
                       "       KORVA_VEN.TRANSPORTADORA, ",
                       "       KORVA_VEN.CATEGORIA_PEDIDO, ",
                       "       KORVA.CONFIG_KORVA, ",
                       "       KORVA_VEN.ENTIDADE, ",
                       "       KORVA_FIN.TIPO_CLIENTE, ",
                       "       " + O.Propriedade + ", ",
                       "       KORVA_FIN.CEP CEP, ",
                       O.Empresa || O.TipoPessoaTransportadora || !O.Tabelas.empty() ? "       KORVA_FIN.CIDADE C, "
                                                                                    : "       KORVA_FIN.CIDADE C "});
    for (size_t k = 0; k < O.Tabelas.size(); ++k)
        s.push_back("       " + O.Tabelas[k] + (k + 1 < O.Tabelas.size() || O.Empresa || O.TipoPessoaTransportadora ? ", " : " "));
    if (O.TipoPessoaTransportadora)
        s.push_back(O.Empresa ? "       KORVA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA, " : "       KORVA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA ");
    if (O.Empresa) s.push_back("       KORVA_FIS.EMPRESA E ");
    s.insert(s.end(), {" WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_SAIDA.CODIGO_CLIENTE",
                       "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA",
                       "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)",
                       "   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
                       "   AND NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+)",
                       O.EntidadeDoCliente ? "   AND CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE (+)"
                                           : "   AND CLIENTE.ID_ENTIDADE(+) = ENTIDADE.ID_ENTIDADE",
                       "   AND PROPRIEDADE_RURAL.CEP = CEP.CEP(+)",
                       "   AND CEP.CODIGO_CIDADE = C.ID_CIDADE(+)"});
    if (O.TipoPessoaTransportadora)
        s.push_back("   AND TRANSPORTADORA.ID_ENTIDADE = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE (+)");
    if (O.Empresa) s.push_back("   AND NOTA_SAIDA.CODIGO_EMPRESA = E.CODIGO_EMPRESA");
    s.insert(s.end(), {"   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)",
                       "   AND NOTA_SAIDA.ORIGEM = 'M'"});
    for (const std::string& c : O.Condicoes) s.push_back("   AND " + c);
    return s;
}

std::vector<std::string> SQLItens(const std::string& Marca, bool UnidadeDoProduto, const char* Tipo, bool ComTipo,
                                  bool IPIAoFim, bool ValorIPI) {
    std::vector<std::string> s = {Com(Marca, "SELECT"),
            "       NS.CODIGO_PRODUTO,",
            "       NS.DESCRICAO,",
            "       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,",
            "       NS.PESO,",
            "       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,",
            "       NS.VALOR_TOTAL,",
            "       NS.INSS,",
            "       NS.IRRF,",
            "       NS.IPI,",
            "       NS.IPI_VALOR,",
            "       NS.ICMS,",
            "       NS.CODIGO_SITUACAO_TRIBUTARIA,",
            UnidadeDoProduto ? "       NVL(P.CODIGO_UNIDADE_PESO,NS.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,"
                             : "       NS.CODIGO_UNIDADE_MEDIDA,",
            "       CF.Codigo_Classificacao Codigo_Classificacao,",
            "       P.Classificacao_Fiscal",
            "  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS,",
            "       KORVA_VEN.PRODUTO P,",
            "       KORVA_FIS.CLASSIFICACAO_FISCAL CF",
            " WHERE SEQUENCIAL_NOTA_SAIDA         = :SEQ_NOTA",
            "   AND  P.Codigo_Produto (+)         = NS.Codigo_Produto",
            "   AND CF.Id_Classificacao_Fiscal(+) =  P.Id_Classificacao_Fiscal",
            " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"};
    if (ComTipo) s.insert(s.begin() + 14, "       NS.TIPO,");
    if (!ValorIPI && !IPIAoFim) s.erase(std::find(s.begin(), s.end(), "       NS.IPI_VALOR,"));
    if (IPIAoFim) {
        s.erase(std::find(s.begin(), s.end(), "       NS.IPI_VALOR,"));
        auto f = std::find(s.begin(), s.end(), "       P.Classificacao_Fiscal");
        *f += ",";
        s.insert(f + 1, {"       NS.IPI       ALIQUOTA_IPI,", "       NS.IPI_VALOR VALOR_IPI"});
    }
    if (Tipo) {
        s.insert(s.begin() + 1, "       'I' TIPO,");
        s.insert(s.end() - 1, std::string("   AND NS.TIPO = '") + Tipo + "'");
    }
    return s;
}

std::vector<std::string> SQLItensDaNota() {
    return {" SELECT CODIGO_PRODUTO, DESCRICAO, DECODE(CODIGO_UNIDADE_MEDIDA,'0',0,QUANTIDADE) QUANTIDADE, PESO, ",
            "        (CASE WHEN (CODIGO_UNIDADE_MEDIDA <> '0') THEN VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO, ",
            "        VALOR_TOTAL, INSS, IRRF, IPI, ICMS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA ",
            "   FROM KORVA_MAT.ITEM_NOTA_SERVICO ",
            "  WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
            "  ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"};
}

std::vector<std::string> DeObservacoesIcms(const std::string& Destino) {
    return {"  FROM KORVA_VEN.ITEM_GRUPO_ICMS,",
            "       KORVA_VEN.GRUPO_ICMS,",
            "       KORVA_MAT.ESTADO,",
            "       KORVA_MAT.NOTA_SAIDA,",
            "       KORVA_MAT.ITEM_NOTA_SERVICO,",
            "       KORVA_FIN.CLIENTE,",
            "       KORVA_VEN.PRODUTO",
            " WHERE ESTADO.UF = CLIENTE.UF",
            "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = PRODUTO.SEQUENCIAL_GRUPO_ICMS",
            "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS",
            "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = :sequencial_nota",
            "   AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE",
            "   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO      = ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO",
            "   AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA     = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
            "   AND PRODUTO.CODIGO_PRODUTO                      = ITEM_NOTA_SERVICO.CODIGO_PRODUTO",
            "   AND " + Destino + " = ESTADO.CODIGO_REGIAO_UF",
            "   AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA  = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA",
            "   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL"};
}

std::vector<std::string> SQLItensEObservacoes(bool IPI, bool Classificacao, const std::string& Destino) {
    std::vector<std::string> s = {" SELECT NULL OBSERVACAO, ",
                                  "        I.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO, ",
                                  "        I.CODIGO_SITUACAO_TRIBUTARIA, ",
                                  "        I.CODIGO_UNIDADE_MEDIDA, ",
                                  "        I.QUANTIDADE, ",
                                  "        I.VALOR_UNITARIO, ",
                                  "        I.DESCRICAO NOME_PRODUTO, ",
                                  "        I.ICMS ALIQUOTA_ICMS, "};
    if (IPI) s.insert(s.end(), {"        I.IPI  ALIQUOTA_IPI, ", "        I.IPI_VALOR  VALOR_IPI, "});
    s.push_back("        I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, ");
    if (Classificacao)
        s.insert(s.end(), {"        C.CODIGO_CLASSIFICACAO, ", "        I.CODIGO_PRODUTO ",
                           "   FROM KORVA_MAT.ITEM_NOTA_SERVICO I, KORVA_VEN.PRODUTO P, KORVA_FIS.CLASSIFICACAO_FISCAL C ",
                           "  WHERE I.SEQUENCIAL_NOTA_SAIDA  = :sequencial_nota ",
                           "    AND I.CODIGO_PRODUTO = P.CODIGO_PRODUTO (+) ",
                           "    AND P.ID_CLASSIFICACAO_FISCAL = C.ID_CLASSIFICACAO_FISCAL (+) "});
    else
        s.insert(s.end(), {"        I.CODIGO_PRODUTO ", "   FROM KORVA_MAT.ITEM_NOTA_SERVICO I ",
                           "  WHERE SEQUENCIAL_NOTA_SAIDA  = :sequencial_nota "});
    s.insert(s.end(), {" UNION ALL ",
                       " SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO, ",
                       "        0 ID_ITEM_SAIDA_PRODUTO,",
                       "        NULL CODIGO_SITUACAO_TRIBUTARIA,",
                       "        NULL CODIGO_UNIDADE_MEDIDA,",
                       "        0 QUANTIDADE,",
                       "        0 VALOR_UNITARIO,",
                       "        NULL NOME_PRODUTO,",
                       "        0 ALIQUOTA_ICMS,"});
    if (IPI) s.insert(s.end(), {"        0 ALIQUOTA_IPI,", "        0 VALOR_IPI,"});
    s.push_back("        0 VALOR_TOTAL_PRODUTO,");
    if (Classificacao) s.push_back("        to_number(null) CODIGO_CLASSIFICACAO,");
    s.push_back("        NULL CODIGO_PRODUTO");
    const std::vector<std::string> de = DeObservacoesIcms(Destino);
    s.insert(s.end(), de.begin(), de.end());
    return s;
}

std::vector<std::string> SQLObservacoesIcms(const std::string& Marca, bool RegimeDecreto) {
    std::vector<std::string> s = {Com(Marca, "SELECT") + " V.OBSERVACAO FROM (",
                                  "SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO"};
    const std::vector<std::string> de = DeObservacoesIcms();
    s.insert(s.end(), de.begin(), de.end());
    s.push_back(") V");
    if (RegimeDecreto)
        s.insert(s.end() - 2, {"   AND (((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND (CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))",
                               "    OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))"});
    return s;
}

std::vector<std::string> SQLGravacao(const std::string& Marca, const LugaresDaMarca& Onde, bool GravaNumero, bool GravaUF,
                                     bool ComCommit, bool Sequencia) {
    auto update = [&Marca](bool marca) { return "  " + (marca ? Com(Marca, "UPDATE") : std::string("UPDATE")); };
    const bool atualizacoes = Onde.Nota || Onde.Sequencia;
    std::vector<std::string> s = {Marca.empty() || !Onde.Inicio ? std::string("BEGIN")
                                                                : (atualizacoes ? "BEGIN " : "BEGIN  ") + Marca,
                                  update(Onde.Nota) + " KORVA_MAT.NOTA_SAIDA"};
    if (GravaNumero) {
        s.push_back("        SET SITUACAO = 'I', ");
        if (GravaUF) s.push_back("            UF = :UF, ");
        s.push_back("        NOTA_SAIDA = :nota ");
    }
    else
        s.push_back("     SET SITUACAO = 'I'");
    s.insert(s.end(), {
            "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;",
            "  FOR REG IN (" + (Onde.Titulos ? Com(Marca, "SELECT") : std::string("SELECT")) + " R.SEQUENCIAL_TITULO_RECEBER,",
            "                     TO_CHAR(:nota)||SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO)) NUMERO_TITULO",
            "                FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
            "                     KORVA_FIN.TITULO_RECEBER T",
            "               WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
            "                 AND R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) LOOP",
            "    UPDATE KORVA_FIN.TITULO_RECEBER",
            "       SET NUMERO_TITULO = REG.NUMERO_TITULO",
            "     WHERE SEQUENCIAL_TITULO_RECEBER = REG.SEQUENCIAL_TITULO_RECEBER;",
            "  END LOOP;"});
    // The company's last number never goes back: a note printed with a number
    // below it would hand the numbers above it out a second time.
    if (Sequencia)
        s.insert(s.end(), {update(Onde.Sequencia) + " KORVA_MAT.NOTA_SAIDA_SEQUENCIA",
                           std::string("     ") + foundation::kGravaSequenciaNota,
                           "   WHERE CODIGO_EMPRESA = :empresa;"});
    if (ComCommit) s.push_back("  COMMIT;");
    s.push_back("END;");
    return s;
}

void Estrelas(Tabela& t, int Linha, std::initializer_list<int> Colunas, int N) {
    for (int c : Colunas) t.push_back({Linha, c, ImpressaoComum::Padrao, ImpressaoComum::Fixo(U_Geral::ReplicaCaractere(U'*', N))});
}

double NumeraComTrava(const Nota& n, const std::string& Marca, const LugaresDaMarca& Onde) {
    const db::TQuery& d = n.Dados;
    double numero = 0;
    ImpressaoComum::EmTransacao(*db::TDatabase::Find("Data_Base"), [&] {
        numero = ImpressaoComum::SaltaFinalZerado(
            ImpressaoComum::ProximaNota(d.FieldByName("CODIGO_EMPRESA").AsFloat(), Marca, false));
        std::unique_ptr<db::TQuery> g(NovaQuery(nullptr, SQLGravacao(Marca, Onde, true, true, false)));
        g->ParamByName("nota").SetAsFloat(numero);
        g->ParamByName("UF").SetAsString(d.FieldByName("UF_CLIENTE").AsString());
        g->ParamByName("empresa").SetAsFloat(d.FieldByName("CODIGO_EMPRESA").AsFloat());
        g->ParamByName("sequencial_nota_saida").SetAsFloat(n.Sequencial());
        g->ExecSQL();
    });
    return numero;
}

double NumeracaoDoFormulario(const Nota& n, const std::string& Marca, const LugaresDaMarca& Onde) {
    if (!U_KORVA::FormularioSemControle() || n.Dados.FieldByName("SITUACAO").AsString() == "I")
        return n.Dados.FieldByName("NOTA_SAIDA").AsFloat();
    return NumeraComTrava(n, Marca, Onde);
}

double EmpresaDaSelecao() {
    std::unique_ptr<db::TQuery> q(
        NovaQuery(nullptr, {"SELECT max(codigo_empresa) codigo_empresa",
                            "  FROM korva_mat.nota_saida",
                            " WHERE sequencial_nota_saida in (select numero from korva.clausula_in where chave = 0)"}));
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("codigo_empresa").AsFloat();  // Null reads as 0
}

std::string NomeProdutor(const Produtor& P, double Empresa, const std::string& RazaoSocial) {
    if (Empresa == 2) return ImpressaoComum::Ajuste(P.Secao, "RazaoSocialEmpresa2", P.Nome2);
    if (Empresa == 6) return ImpressaoComum::Ajuste(P.Secao, "RazaoSocialEmpresa6", P.Nome6);
    if (Empresa == 9 && !P.Nome9.empty()) return ImpressaoComum::Ajuste(P.Secao, "RazaoSocialEmpresa9", P.Nome9);
    return RazaoSocial;
}

ImpressaoComum::Conteudo CaixaFrete() {
    return ImpressaoComum::Escolhe(ImpressaoComum::Igual("TIPO_FRETE", "2"), BlocosVantor::Moeda("FRETE"),
                                   ImpressaoComum::Fixo("0,00"));
}
ImpressaoComum::Conteudo ClienteCanhoto(int Largura) { return BlocosVantor::ClienteCanhoto(Largura); }
ImpressaoComum::Conteudo ValorTotalCanhoto() { return BlocosVantor::ValorTotalCanhoto(); }
ImpressaoComum::Conteudo Descricao(int N) {
    return [N](const Registro& r) {
        return rtl::Copy(
            U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(r.Dados->FieldByName("DESCRICAO").AsString())), 1, N);
    };
}

Tabela TabelaCabecalho(const CaixasCabecalho& c) {
    using namespace ImpressaoComum;
    Tabela t;
    auto poe = [&t](const Caixa& k, Conteudo conteudo, rdprint::TFonte estilo = Padrao) {
        Poe(t, k, std::move(conteudo), estilo);
    };
    poe(c.XX, Fixo("XX"), c.EstiloXX);
    poe(c.Numero, Numero("000000"), c.EstiloNumero);
    poe(c.Natureza, Campo("DESCRICAO_NATUREZA_OPERACAO", 40), c.EstiloNatureza);
    poe(c.Operacao, BlocosVantor::CodigoOperacao());
    poe(c.Nome, Campo("NOME_CLIENTE"));
    poe(c.CGC, BlocosVantor::CGCCliente());
    poe(c.Emissao, Campo("DATA_EMISSAO"));
    poe(c.Endereco, Campo("ENDERECO_CLIENTE"));
    poe(c.Bairro, Campo("BAIRRO_CLIENTE"));
    poe(c.CEP, Campo("CEP_CLIENTE"));
    poe(c.Saida, Campo("DATA_SAIDA"));
    poe(c.Cidade, Campo("CIDADE_CLIENTE"));
    poe(c.Fone, Campo("FONE_CLIENTE"));
    poe(c.UF, Campo("UF_CLIENTE"));
    poe(c.Inscricao, BlocosVantor::InscricaoCliente());
    poe(c.Hora, Campo("HORA_SAIDA"));
    return t;
}

Tabela LinhaItem(const ColunasItem& c) {
    using namespace ImpressaoComum;
    Tabela t;
    auto poe = [&](int coluna, Conteudo conteudo) {
        if (coluna) t.push_back({0, coluna, Padrao, std::move(conteudo)});
    };
    poe(c.Codigo, Completa(Campo("CODIGO_PRODUTO"), c.LarguraCodigo));
    poe(c.Quantidade, ValorR("QUANTIDADE", "00#.###", c.LarguraQuantidade));
    poe(c.Classificacao, Campo("Codigo_Classificacao", c.LarguraClassificacao));
    poe(c.Situacao, Campo("CODIGO_SITUACAO_TRIBUTARIA"));
    poe(c.Unidade, Campo("CODIGO_UNIDADE_MEDIDA", 3));
    poe(c.Peso, ValorR("PESO", "#####.00", c.LarguraPeso));
    poe(c.Unitario, ValorR("VALOR_UNITARIO", "###,###,##0.0000", c.LarguraUnitario));
    poe(c.Total, BlocosVantor::ValorItem("VALOR_TOTAL"));
    poe(c.Icms, Valor("ICMS", "#0.0"));
    poe(c.Ipi, Valor("IPI", "#0.0"));
    return t;
}

std::vector<Titulos::Lugar> LugaresEmGrupos(const std::vector<std::pair<int, bool>>& Lugares,
                                            const std::array<int, 3>& Esquerda, const std::array<int, 3>& Direita) {
    std::vector<Titulos::Lugar> l;
    for (const auto& [linha, direita] : Lugares) {
        const std::array<int, 3>& g = direita ? Direita : Esquerda;
        l.push_back({linha, g[0], g[1], g[2]});
    }
    return l;
}

double Nota::Sequencial() const { return Dados.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat(); }
Registro Nota::DaNota() const { return Registro{&Dados, Numero}; }
void Nota::Escreve(int linha, int coluna, const std::string& texto, const rdprint::TFonte& estilo) {
    ImpressaoComum::Escreve(RDprint, linha, coluna, texto, estilo);
}
std::unique_ptr<db::TQuery> Nota::Consulta(const std::vector<std::string>& sql, const char* Parametro) const {
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, sql));
    q->ParamByName(Parametro).SetAsFloat(Sequencial());
    q->Open();
    return q;
}

void ImprimeCabecalho(Nota& n, bool Continuacao) {
    ImpressaoComum::Imprime(n.RDprint, n.L.Cabecalho, n.DaNota(), 0, Continuacao);
    if (!n.L.Continua) return;
    n.Linha = n.L.Continua->Cursor;
    n.T.LinhasPagina = 0;
}

void ImprimeItensEObservacoes(Nota& n, const std::vector<std::string>& SQL, const ItensEObservacoes& A, int Titulos) {
    ImpressaoComum::Transporte& T = n.T;
    std::unique_ptr<db::TQuery> itens = n.Consulta(SQL, "sequencial_nota");
    db::TQuery& q = *itens;
    const int acima = AbaixoDosTitulos(Titulos, A.Cursor);
    int linhasNota = acima;
    for (q.First(); !q.Eof(); q.Next())
        linhasNota += q.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() != 0 ? 1
                      : rtl::Length(q.FieldByName("OBSERVACAO").AsString()) > 55 ? 2 : 1;
    T.Inicia((linhasNota + A.Linhas - 1) / A.Linhas);
    T.LinhasPagina = acima;
    // A piece that breaks the page prints below "DE TRANSPORTE" without
    // counting as one of the new page's rows.
    auto passo = [&] {
        // A full page always breaks: the page count foreseen only guides.
        if (T.PaginaCheia(A.Linhas) && linhasNota > A.Linhas) {
            T.ImprimePara(n.RDprint, ++n.Linha);
            ImpressaoComum::Imprime(n.RDprint, A.Asteriscos, n.DaNota());
            n.RDprint.Novapagina();
            T.NovaPagina();
            ImprimeCabecalho(n, true);
            n.Linha = A.CursorContinuacao;
        }
        if (T.ImprimeDe(n.RDprint, n.Linha)) ++n.Linha;
    };
    n.Linha = A.Cursor + acima;
    for (q.First(); !q.Eof(); q.Next()) {
        ++T.LinhasPagina;
        if (q.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() != 0) {
            ImpressaoComum::Imprime(n.RDprint, n.L.Item, Registro{&q, n.Numero}, n.Linha);
            T.Total += q.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat();
            const std::string d =
                U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(q.FieldByName("NOME_PRODUTO").AsString()));
            const int w = A.LarguraDescricao;
            n.Escreve(n.Linha, A.ColunaDescricao, rtl::Copy(d, 1, w));
            for (int k = 1; k < A.PartesDescricao && rtl::Length(d) > w * k; ++k) {
                ++n.Linha;
                ++T.LinhasPagina;
                ++linhasNota;
                passo();
                n.Escreve(n.Linha, A.ColunaDescricao, rtl::Copy(d, w * k + 1, w));
            }
            ++n.Linha;
        } else {
            ++n.Linha;  // a blank line before it
            const std::string o = q.FieldByName("OBSERVACAO").AsString();
            for (const std::string& peca : {rtl::Copy(o, 1, 55), rtl::Copy(o, 56, 100)}) {
                if (peca.empty()) continue;
                ++T.LinhasPagina;
                passo();
                n.Escreve(n.Linha, A.ColunaObservacao, peca, ImpressaoComum::Comp17);
                ++n.Linha;
            }
        }
        passo();
    }
}

void ImprimeProdutosEServicos(Nota& n, const ProdutosEServicos& A, int Titulos, int* Servicos, int* Produtos) {
    std::unique_ptr<db::TQuery> produtos = n.Consulta(A.SQLProdutos, "SEQ_NOTA");
    std::unique_ptr<db::TQuery> servicos = n.Consulta(A.SQLServicos, "SEQ_NOTA");
    db::TQuery& p = *produtos;
    db::TQuery& s = *servicos;
    auto pecas = [](int tamanho, int largura) { return (tamanho + largura - 1) / largura; };
    int estimativa = 0, pendentes = 0, produtosNaNota = 0;
    for (p.First(); !p.Eof(); p.Next()) {
        ++produtosNaNota;
        const int t = rtl::Length(p.FieldByName("DESCRICAO").AsString());
        ++estimativa;
        if (t > A.PecaEstimativa) estimativa += std::min(pecas(t, A.PecaEstimativa), A.MaximoEstimativa);
    }
    for (s.First(); !s.Eof(); s.Next()) {
        const int t = rtl::Length(s.FieldByName("DESCRICAO").AsString());
        ++pendentes;
        if (t > A.PecaEstimativa) estimativa += pecas(t, A.PecaEstimativa);
    }
    if (Servicos) *Servicos = pendentes;
    if (Produtos) *Produtos = produtosNaNota;
    p.First();
    s.First();
    const bool comServicos = pendentes > 0;
    const int acima = AbaixoDosTitulos(Titulos, A.LinhaProdutos);
    int linhaServico = A.LinhaServicos, contagem = acima;
    double totalProdutos = 0, totalServicos = 0, retido = 0;
    std::string pendente;
    n.Linha = A.LinhaProdutos + acima;

    auto quebra = [&] {
        if (totalProdutos > 0)
            n.Escreve(n.Linha, A.ColunaPara, A.TextoPara + ImpressaoComum::Mascara(A.MascaraPara, totalProdutos));
        if (totalServicos > 0)
            n.Escreve(linhaServico, A.ColunaPara, A.TextoPara + ImpressaoComum::Mascara(A.MascaraPara, totalServicos));
        ImpressaoComum::Imprime(n.RDprint, A.Asteriscos, n.DaNota());
        if (comServicos) ImpressaoComum::Imprime(n.RDprint, A.AsteriscosServicos, n.DaNota());
        n.RDprint.Novapagina();
        ImprimeCabecalho(n, true);
        n.Linha = A.LinhaProdutos;
        linhaServico = A.LinhaServicos;
        // Without a carried line the new page counts from 0: a page that
        // kept the full count would break again without printing.
        contagem = 0;
        if (totalProdutos > 0) {
            n.Escreve(n.Linha, A.ColunaDeProdutos, A.TextoDe + ImpressaoComum::Mascara(A.MascaraDe, totalProdutos));
            contagem = 1;
            ++n.Linha;
        }
        if (totalServicos > 0) {
            n.Escreve(linhaServico, A.ColunaDeServicos, A.TextoDe + ImpressaoComum::Mascara(A.MascaraDe, totalServicos));
            ++linhaServico;
        }
    };
    auto peca = [&](const std::string& t, bool semAcentos) {
        if (A.Peca) return A.Peca(t);
        return semAcentos ? U_Geral::RemoveAcentos(t) : t;
    };
    auto linhaIR = [&] {
        if (A.TextoIR.empty()) return;
        const double irrf = s.FieldByName("IRRF").AsFloat();
        if (irrf <= 0) return;
        ++linhaServico;
        retido += irrf / 100 * s.FieldByName("VALOR_TOTAL").AsFloat();
        n.Escreve(linhaServico, A.ColunaServico, A.TextoIR + ImpressaoComum::Mascara("###,###,##0.00", retido), A.Estilo);
    };
    auto imprimeServicos = [&] {
        if (!p.Eof() && contagem < A.LinhasProdutos) return;
        int linhas = 0;
        bool cheia = false;
        while (!s.Eof() && linhas < A.LinhasServicos) {
            if (!p.Eof() && pendentes == 1) break;
            ++linhas;
            const bool comeca = pendente.empty();
            if (comeca && A.ServicoProprio && A.ServicoProprio(n, s, linhaServico)) {
                s.Next();
                ++linhaServico;
                --pendentes;
                continue;
            }
            if (comeca) {
                ImpressaoComum::Imprime(n.RDprint, A.Servico, Registro{&s, n.Numero}, linhaServico);
                totalServicos += s.FieldByName("VALOR_TOTAL").AsFloat();
                pendente = U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(s.FieldByName("DESCRICAO").AsString()));
            }
            n.Escreve(linhaServico, A.ColunaServico, peca(rtl::Copy(pendente, 1, A.LarguraServico), false), A.Estilo);
            pendente = rtl::Copy(pendente, A.LarguraServico + 1, rtl::Length(pendente));
            if (rtl::Length(pendente) > 1) {
                if (linhas >= A.LinhasServicos && !A.SegundaPecaNaPaginaCheia) {
                    // The page is full: the item's withheld tax still goes
                    // below its first line, else it would never print, and
                    // the carry line below both, not over them.
                    if (comeca) linhaIR();
                    ++linhaServico;
                    cheia = true;
                    break;
                }
                ++linhaServico;
                ++linhas;
                n.Escreve(linhaServico, A.ColunaServico, peca(rtl::Copy(pendente, 1, A.LarguraServico), true), A.Estilo);
                pendente = rtl::Copy(pendente, A.LarguraServico + 1, rtl::Length(pendente));
            }
            if (comeca) linhaIR();
            if (pendente.empty()) s.Next();
            ++linhaServico;
            --pendentes;
        }
        if (A.AposServicos && produtosNaNota == 0) A.AposServicos(n, linhaServico);
        if (cheia || !p.Eof() || !s.Eof() || !pendente.empty()) quebra();
    };

    while (!p.Eof() || !s.Eof()) {
        // The last product gives way to many pending services, but only
        // where they can print (the area full): else it prints, as no other
        // way on is left.
        const bool cede = estimativa == 1 && pendentes > A.ServicosAntesDoUltimo && contagem >= A.LinhasProdutos;
        if (!p.Eof() && !cede && A.LinhaPropria && A.LinhaPropria(n, p, comServicos)) {
            totalProdutos += p.FieldByName("VALOR_TOTAL").AsFloat();
            p.Next();
            ++n.Linha;
            --estimativa;
        } else if (!p.Eof() && !cede) {
            totalProdutos += p.FieldByName("VALOR_TOTAL").AsFloat();
            ImpressaoComum::Imprime(n.RDprint, A.Produto, Registro{&p, n.Numero}, n.Linha);
            ++contagem;
            const std::string d =
                rtl::Copy(U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(p.FieldByName("DESCRICAO").AsString())), 1,
                          A.MaximoDescricao);
            n.Escreve(n.Linha, A.ColunaDescricao, peca(rtl::Copy(d, 1, A.PrimeiraPeca), false), A.EstiloDescricao);
            for (int inicio = A.PrimeiraPeca + 1; inicio <= rtl::Length(d); inicio += A.LarguraPeca) {
                ++n.Linha;
                ++contagem;
                imprimeServicos();
                n.Escreve(n.Linha, A.ColunaDescricao, peca(rtl::Copy(d, inicio, A.LarguraPeca), false), A.EstiloDescricao);
            }
            p.Next();
            ++n.Linha;
            --estimativa;
        }
        imprimeServicos();
    }
}

namespace {

// A body piece at the cursor: printed when not empty, then one line on.
void Peca(Nota& n, int coluna, const std::string& texto) {
    if (texto.empty()) return;
    n.Escreve(n.Linha, coluna, texto);
    ++n.Linha;
    ++n.Corpo;
}

void PorExtenso(Nota& n) {
    const Extenso& e = *n.L.PorExtenso;
    misc::TExtenso extenso(nullptr);
    extenso.SetValue(n.Dados.FieldByName("VALOR_TOTAL").AsFloat());
    const std::string texto = rtl::AnsiUpperCase(extenso.Text());
    n.Linha = e.Linha;
    int impressas = 0;
    for (int i = 0; e.Partes == 0 || i < e.Partes; ++i) {
        const std::string parte = rtl::Copy(texto, i * e.Largura + 1, e.Largura);
        if (rtl::Trim(parte).empty()) break;
        if (impressas++) ++n.Linha;
        n.Escreve(n.Linha, e.Coluna, U_Geral::TrocaCaracteresEspeciais(parte));
    }
}

// The titles; the last line they printed on (0: none).
int ImprimeTitulos(Nota& n) {
    const Titulos& t = n.L.Parcelas;
    if (!t.Corridos && t.Lugares.empty()) return 0;
    const std::string m = n.L.Marca;
    std::unique_ptr<db::TQuery> q = n.Consulta(
        {Com(m, "SELECT") + " decode(c.impressao_vencimento_fat, 'O', t.data_vencimento_original, t.data_vencimento) data_vencimento,",
         "       T.VALOR VALOR, T.numero_titulo",
         "  FROM KORVA.CONFIG_KORVA C, KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
         "       KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_TITULO ESP_TIT",
         " WHERE N.SEQUENCIAL_NOTA_SAIDA            = :SEQUENCIAL_NOTA_SAIDA",
         "   AND R.SEQUENCIAL_NOTA_SAIDA            = N.SEQUENCIAL_NOTA_SAIDA",
         "   AND T.SEQUENCIAL_TITULO_RECEBER        = R.SEQUENCIAL_TITULO_RECEBER",
         "   AND ESP_TIT.SEQUENCIAL_ESPECIE_TITULO  = T.SEQUENCIAL_ESPECIE_TITULO",
         " ORDER BY T.DATA_VENCIMENTO"},
        "SEQUENCIAL_NOTA_SAIDA");
    const int base = t.Linha ? t.Linha : n.Linha;
    if (t.Corridos) return ImpressaoComum::ImprimeTitulosCorridos(n.RDprint, *q, base, t.Limite, t.Espaco);
    size_t k = 0;
    int ultima = 0;
    for (; !q->Eof(); q->Next(), ++k) {
        if (k >= t.Lugares.size()) continue;  // read, not printed
        const std::string numero = q->FieldByName("numero_titulo").AsString();
        const std::string vencimento = ImpressaoComum::TextoCampo(q->FieldByName("data_vencimento"));
        const std::string valor = ImpressaoComum::Mascara("###,###,##0.00", q->FieldByName("VALOR").AsFloat());
        const Titulos::Lugar& l = t.Lugares[k];
        auto largo = [&t](int k, const std::string& v) { return t.Larguras[k] ? U_Geral::AlinhaDireita(v, t.Larguras[k]) : v; };
        n.Escreve(base + l.Linha + t.LinhasCampo[0], l.Numero, largo(0, numero));
        n.Escreve(base + l.Linha + t.LinhasCampo[1], l.Vencimento, largo(1, vencimento));
        n.Escreve(base + l.Linha + t.LinhasCampo[2], l.Valor, largo(2, valor));
        ultima = std::max(ultima, base + l.Linha + std::max({t.LinhasCampo[0], t.LinhasCampo[1], t.LinhasCampo[2]}));
    }
    return ultima;
}

// The items below the titles' last line: the lines the titles take of the
// body count against its limit.
void ImprimeItens(Nota& n, int titulos) {
    const Layout& L = n.L;
    n.Linha = std::max(L.LinhaItens, titulos);
    n.Corpo = n.Linha - L.LinhaItens;
    db::TQuery& q = *n.Itens;
    for (q.First(); !q.Eof(); q.Next()) {
        ++n.Linha;
        ++n.Corpo;
        ImpressaoComum::Imprime(n.RDprint, L.Item, Registro{&q, n.Numero}, n.Linha);
        const std::string bruta = q.FieldByName("DESCRICAO").AsString();
        if (L.LarguraDescricao <= 0) {
            n.Escreve(n.Linha, L.ColunaDescricao, bruta);
            continue;
        }
        const std::string d = U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(bruta));
        n.Escreve(n.Linha, L.ColunaDescricao, rtl::Copy(d, 1, L.LarguraDescricao));
        for (int k = 1; k < L.PartesDescricao && rtl::Length(d) > k * L.LarguraDescricao; ++k) {
            ++n.Linha;
            ++n.Corpo;
            n.Escreve(n.Linha, L.ColunaDescricao, rtl::Copy(d, k * L.LarguraDescricao + 1, L.LarguraDescricao));
        }
    }
    // The observations start on the line below the last item.
    ++n.Linha;
}

void ImprimeObservacoes(Nota& n) {
    const Layout& L = n.L;
    const std::string corpo = U_KORVA::JuntaLinhas(n.Dados.FieldByName("OBSERVACOES_CORPO").AsString());
    for (int k = 0; k < L.PartesCorpo; ++k)
        Peca(n, L.ColunaObservacao, rtl::Copy(corpo, k * L.LarguraCorpo + 1, L.LarguraCorpo));
    if (L.PartesIcms == 0) return;  // a form without the ICMS groups' observations
    std::unique_ptr<db::TQuery> q = n.Consulta(SQLObservacoesIcms(L.Marca, L.Notas.RegimeDecreto), "sequencial_nota");
    for (; !q->Eof(); q->Next()) {
        const std::string t = U_KORVA::JuntaLinhas(q->FieldByName("OBSERVACAO").AsString());
        int inicio = 1;
        for (size_t k = 0; k < L.LargurasIcms.size(); inicio += L.LargurasIcms[k++])
            Peca(n, k ? L.ColunaObservacaoIcms : L.ColunaObservacao, rtl::Copy(t, inicio, L.LargurasIcms[k]));
        if (!L.LargurasIcms.empty()) continue;
        for (int k = 0; k < L.PartesIcms; ++k)
            Peca(n, k ? L.ColunaObservacaoIcms : L.ColunaObservacao, rtl::Copy(t, k * L.LarguraIcms + 1, L.LarguraIcms));
    }
}

// The clause, then the limit of the form's body.
void ClausulaELimite(Nota& n) {
    const Layout& L = n.L;
    if (n.Corpo < L.LinhasAntesDaClausula) ++n.Linha;
    const double frete = n.Dados.FieldByName("FRETE").AsFloat();
    if (L.ColunaClausula && n.Dados.FieldByName("TIPO_FRETE").AsString() == "1" && frete > 0) {
        ++n.Corpo;
        n.Escreve(n.Linha, L.ColunaClausula, ImpressaoComum::ClausulaCIF(frete));
    }
    if (n.Corpo > L.Limite) {
        vcl::MessageDlg(MensagemLimite, vcl::mtInformation, {vcl::mbOK}, 0);
        rtl::Abort();
    }
}

// The producer's pieces; the lines they took.
int ImprimeProdutor(Nota& n) {
    const Produtor& p = *n.L.Producao;
    const double empresa = n.Dados.FieldByName("CODIGO_EMPRESA").AsFloat();
    if (!p.Sempre && (n.Dados.FieldByName("SIF").IsNull() || empresa == p.EmpresaSem)) return 0;
    const std::string razao = n.Dados.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString();
    const std::string frase = ImpressaoComum::FraseProdutor(p.Sempre ? razao : NomeProdutor(p, empresa, razao),
                                                            n.Dados.FieldByName("SIF").AsString());
    if (p.Largura <= 0) {
        n.Escreve(p.Linha, p.Coluna, frase);
        return 1;
    }
    return ImpressaoComum::ImprimePartes(n.RDprint, p.Linha, p.Coluna, U_KORVA::JuntaLinhas(frase), p.Largura, p.Partes);
}

void ImprimeAdicionais(Nota& n, int linha) {
    const Adicionais& a = *n.L.Adicional;
    const db::TField& f = n.Dados.FieldByName("OBSERVACOES_ADICIONAIS");
    if (f.IsNull()) return;
    const std::string texto = a.Troca ? U_Geral::TrocaCaracteresEspeciais(f.AsString()) : f.AsString();
    const int partes =
        a.LinhaAlemDaQuarta ? std::min(a.Partes, std::max(4, a.LinhaAlemDaQuarta - linha + 1)) : a.Partes;
    ImpressaoComum::ImprimePartes(n.RDprint, linha, a.Coluna, U_KORVA::JuntaLinhas(texto), a.Largura, partes, a.Estilo);
}

// The tax rows; the line below the last.
int ImprimeTributos(Nota& n) {
    const Tributos& t = *n.L.Impostos;
    const std::string m = n.L.Marca;
    std::unique_ptr<db::TQuery> q = n.Consulta({Com(m, "SELECT") + " DISTINCT CODIGO_NATUREZA_OPERACAO,",
                                                "       BASE_CALCULO,",
                                                "       ALIQUOTA,",
                                                "       IMPOSTO_DEBITADO,",
                                                "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO",
                                                "  FROM KORVA_FIS.TRIBUTACAO_SAIDA",
                                                " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                                                "   AND CODIGO_TIPO_IMPOSTO = 1",
                                                "   AND CODIGO_TIPO_TRIBUTACAO = 1"},
                                               "SEQUENCIAL_NOTA_SAIDA");
    const Tabela linha = ImpressaoComum::LinhaResumoIcms(t.Colunas);
    if (!t.Titulo.empty() && !q->Eof()) n.Escreve(t.Linha - 1, t.ColunaTitulo, t.Titulo);
    if (t.AbaixoSoComLinhas && q->Eof()) return t.Linha - 1;
    int l = t.Linha;
    for (; !q->Eof(); q->Next(), ++l) ImpressaoComum::Imprime(n.RDprint, linha, Registro{q.get(), n.Numero}, l);
    return t.LinhaDepois && l > t.Linha ? t.LinhaDepois : l;
}

void ImprimeClassificacoes(Nota& n) {
    const Classificacoes& c = *n.L.Classificacao;
    std::unique_ptr<db::TQuery> q = n.Consulta({Com(n.L.Marca, "SELECT") + " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao,",
                                                "       CF.codigo_ncm Classificacao_Fiscal",
                                                "  FROM Korva_Fis.Classificacao_Fiscal CF,",
                                                "       KORVA_VEN.PRODUTO P,",
                                                "       KORVA_MAT.ITEM_NOTA_SERVICO NS",
                                                " WHERE CF.Id_Classificacao_Fiscal(+)       = P.Id_Classificacao_Fiscal",
                                                "   AND P.Codigo_Produto(+)                 = NS.Codigo_Produto",
                                                "   AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA"},
                                               "SEQ_NOTA");
    ImpressaoComum::ImprimeClassificacoes(n.RDprint, *q, c.Linha, c.Colunas, c.Maximo);
}

void ImprimeSegundaLista(Nota& n) {
    const SegundaLista& s = *n.L.Lista;
    db::TQuery& q = *n.Itens;
    int linha = s.Linha;
    for (q.First(); !q.Eof(); q.Next(), ++linha) ImpressaoComum::Imprime(n.RDprint, s.Item, Registro{&q, n.Numero}, linha);
}

// Printed: the note, its titles numbered after it and the company's last
// number, in one block that commits itself.
void Grava(Nota& n) {
    std::unique_ptr<db::TQuery> q(
        NovaQuery(nullptr, SQLGravacao(n.L.Marca, n.L.MarcasGravacao,
                                       bool(n.L.Numeracao) || !n.L.GravaSequencia, false, true, n.L.GravaSequencia)));
    q->ParamByName("nota").SetAsFloat(n.Numero);
    if (n.L.GravaSequencia) q->ParamByName("empresa").SetAsFloat(n.Dados.FieldByName("CODIGO_EMPRESA").AsFloat());
    q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Sequencial());
    q->ExecSQL();
}

// ---- the continuous forms' carry-over page break ---------------------------------

void ImprimeAsteriscos(Nota& n) { ImpressaoComum::Imprime(n.RDprint, n.L.Continua->Asteriscos, n.DaNota()); }

void ImprimeTransporte(Nota& n) {
    if (n.T.LinhasPagina <= n.L.Continua->Limite) return;
    // The boxes first: where a form's first totals row shares the carry
    // line, the words and the sum stay legible over the asterisks.
    ImprimeAsteriscos(n);
    n.T.ImprimePara(n.RDprint, n.Linha);
    n.RDprint.Novapagina();
    n.T.NovaPagina();
    ImprimeCabecalho(n);
    ++n.Linha;
    n.T.ImprimeDe(n.RDprint, n.Linha);
    n.T.LinhasPagina = 2;
    ++n.Linha;
}

// One more line of the items area: the cursor moves, the line counts, and a
// full page carries over first.
void Avanca(Nota& n) {
    ++n.Linha;
    ++n.T.LinhasPagina;
    ImprimeTransporte(n);
}

// A text in pieces of Largura at Coluna while the rest holds more than
// blanks, each piece on a line of its own; the first on the current line
// when NaLinha, else each after Avanca.
void ImprimePecas(Nota& n, std::string resto, int Coluna, int Largura, bool NaLinha) {
    for (bool primeira = true; !rtl::Trim(resto).empty(); primeira = false) {
        if (!(primeira && NaLinha)) Avanca(n);
        n.Escreve(n.Linha, Coluna, rtl::Copy(resto, 1, Largura));
        resto = rtl::Copy(resto, Largura + 1, rtl::Length(resto));
    }
}

void ImprimeAreaContinua(Nota& n) {
    const Layout& L = n.L;
    n.T.Inicia(1);
    n.Linha = L.Continua->Cursor;
    db::TQuery& q = *n.Itens;
    for (q.First(); !q.Eof(); q.Next()) {
        Avanca(n);
        ImpressaoComum::Imprime(n.RDprint, L.Item, Registro{&q, n.Numero}, n.Linha);
        const std::string d = U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(q.FieldByName("DESCRICAO").AsString()));
        n.Escreve(n.Linha, L.ColunaDescricao, rtl::Copy(d, 1, L.LarguraDescricao));
        // A break on a further piece carries this item too.
        n.T.Total += q.FieldByName("VALOR_TOTAL").AsFloat();
        ImprimePecas(n, rtl::Copy(d, L.LarguraDescricao + 1, rtl::Length(d)), L.ColunaDescricao, L.LarguraDescricao,
                     false);
    }
    ImprimePecas(n, U_KORVA::JuntaLinhas(n.Dados.FieldByName("OBSERVACOES_CORPO").AsString()), L.ColunaObservacao,
                 L.LarguraCorpo, false);
    std::unique_ptr<db::TQuery> o = n.Consulta(SQLObservacoesIcms(L.Marca), "sequencial_nota");
    for (; !o->Eof(); o->Next())
        ImprimePecas(n, U_KORVA::JuntaLinhas(o->FieldByName("OBSERVACAO").AsString()), L.ColunaObservacaoIcms,
                     L.LarguraIcms, false);
    const double frete = n.Dados.FieldByName("FRETE").AsFloat();
    if (L.ColunaClausula && n.Dados.FieldByName("TIPO_FRETE").AsString() == "1" && frete > 0) {
        Avanca(n);
        n.Escreve(n.Linha, L.ColunaClausula, ImpressaoComum::ClausulaCIF(frete));
    }
}

void ImprimeNota(const Layout& L, rdprint::TRDprint& RDprint, db::TQuery& notas) {
    Nota n{L, RDprint, notas};
    if (L.BotaoConformePrevia)
        RDprint.OpcoesPreview.BotaoImprimir = RDprint.OpcoesPreview.Preview ? rdprint::Inativo : rdprint::Ativo;
    n.Numero = L.Numeracao ? L.Numeracao(n) : notas.FieldByName("NOTA_SAIDA").AsFloat();
    if (L.AbreItens)
        n.Itens = n.Consulta(L.ItensSoDaNota ? SQLItensDaNota()
                                             : SQLItens(L.Marca, L.UnidadeDoProduto, nullptr, L.TipoDoItem, L.IPIAoFim,
                                                        L.ValorIPI),
                             "SEQ_NOTA");
    n.T = L.Continua ? L.Continua->Transporte : ImpressaoComum::Transporte{};
    const Registro r = n.DaNota();
    ImprimeCabecalho(n);
    if (L.PorExtenso) PorExtenso(n);
    const int titulos = ImprimeTitulos(n);
    if (L.Continua) {
        ImprimeAreaContinua(n);
    } else {
        if (L.Itens)
            L.Itens(n);
        else
            ImprimeItens(n, titulos);
        ImprimeObservacoes(n);
        ClausulaELimite(n);
    }
    ImpressaoComum::Imprime(RDprint, L.Totais, r);
    const int produtor = L.Producao ? ImprimeProdutor(n) : 0;
    if (L.Adicional && L.Adicional->Linha) ImprimeAdicionais(n, L.Adicional->Linha);
    const int abaixoDosTributos = L.Impostos ? ImprimeTributos(n) : 0;
    if (L.Adicional && !L.Adicional->Linha)
        ImprimeAdicionais(n, L.Adicional->NoProdutor ? L.Producao->Linha + produtor : abaixoDosTributos);
    if (L.Classificacao) ImprimeClassificacoes(n);
    ImpressaoComum::Imprime(RDprint, L.Canhoto, r);
    if (L.Lista) ImprimeSegundaLista(n);
    if (L.Gravacao)
        L.Gravacao(n);
    else if (L.GravaDepois && notas.FieldByName("SITUACAO").AsString() != "I" &&
             !(L.GravaSoImpresso && RDprint.OpcoesPreview.Preview))
        Grava(n);
}

}  // namespace

void Imprime(const Layout& L, rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    // The screen only owns queries; the frame frees its own.
    if (!L.Despacho.empty()) {
        const double empresa = EmpresaDaSelecao();
        for (const auto& [codigo, rotina] : L.Despacho)
            if (codigo == empresa) {
                rotina(Tela, RDprint);
                rtl::Abort();
            }
    }
    std::unique_ptr<db::TQuery> notas;
    auto abreNotas = [&] {
        if (L.AbreNotas) {
            notas = L.AbreNotas(Tela);
        } else {
            notas.reset(NovaQuery(nullptr, SQLNotas(L.Marca, L.Notas)));
            notas->Open();
        }
    };
    if (L.QuandoNotas == AberturaNotas::AntesDoDialogo) abreNotas();
    if (L.Dialogo) {
        // Called by another screen, the routine asks with a dialog of its own.
        auto* tela = dynamic_cast<TF_Nota_Avulsa*>(Tela);
        std::unique_ptr<vcl::TPrintDialog> proprio;
        vcl::TPrintDialog* dialogo = tela ? tela->PrintDialog1 : nullptr;
        if (!dialogo) dialogo = (proprio = std::make_unique<vcl::TPrintDialog>(nullptr)).get();
        if (!dialogo->Execute()) return;  // nothing opened or written
    }
    ImpressaoComum::GuardaJob guarda(*RDprint, ImpressaoComum::Fecho::Direto, L.AposFalha);
    if (L.QuandoNotas == AberturaNotas::AposDialogo) abreNotas();
    if (L.Geometria) {
        RDprint->TamanhoQteLinhas = L.Linhas;
        RDprint->TamanhoQteColunas = L.Colunas;
        if (L.LPP) RDprint->TamanhoQteLPP = *L.LPP;
        RDprint->FonteTamanhoPadrao = L.Fonte;
    }
    if (L.UsaGerenciador) RDprint->UsaGerenciadorImpr = true;
    if (L.Previa) RDprint->OpcoesPreview.Preview = true;
    if (!RDprint->Abrir()) return;
    if (L.QuandoNotas == AberturaNotas::AposAbrir) abreNotas();
    // A cancelled set-up dropped the job: nothing will print, so nothing is
    // marked printed either.
    if (L.Setup && !RDprint->Setup()) {
        if (L.AbortaSemSetup) rtl::Abort();
        return;
    }
    // A note's number may lock the company's sequence: the note ends the
    // transaction that lock opened, whether its write-back ran or not. A
    // note done is marked: should a later one fail, it still prints.
    db::TDatabase& banco = *db::TDatabase::Find("Data_Base");
    for (notas->First(); !notas->Eof();) {
        ImpressaoComum::TransacaoDoDocumento(banco, [&] { ImprimeNota(L, *RDprint, *notas); });
        RDprint->MarcaConcluido();
        notas->Next();
        if (!notas->Eof()) RDprint->Novapagina();
    }
    notas->Close();
    if (L.ZeraTag) RDprint->Tag = 0;
    RDprint->Fechar();
}

}  // namespace ImpressaoNotaAvulsa
