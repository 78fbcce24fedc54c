-- IPI tax situation codes (CST): direction ("E" inbound, "S" outbound),
-- taxation type (1 taxed) and whether a taxed code runs at rate zero.
CREATE TABLE KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (
  CODIGO_SITUACAO_IPI      VARCHAR2(3) NOT NULL PRIMARY KEY,
  DESCRICAO                VARCHAR2(200),
  OPERACAO                 VARCHAR2(1),
  CODIGO_TIPO_TRIBUTACAO   NUMBER,
  TRIBUTADO_ALIQUOTA_ZERO  NUMBER(1),
  PERMITE_PESSOA_FISICA    NUMBER(1)
);
