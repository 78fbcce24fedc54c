-- The rural producer notes an NF-e refers to: by key, or by the paper
-- note's identification.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_PRODUTOR (
  ID_NOTA_FISCAL_PRODUTOR  NUMBER NOT NULL PRIMARY KEY,
  ID_NOTA_FISCAL           NUMBER NOT NULL,
  CHAVE_ACESSO             VARCHAR2(44),
  UF                       VARCHAR2(2),
  DATA_EMISSAO             DATE,
  CPF_CNPJ                 VARCHAR2(20),
  INSCRICAO_ESTADUAL       VARCHAR2(20),
  MODELO                   VARCHAR2(2),
  SERIE                    VARCHAR2(3),
  NUMERO                   NUMBER
);
