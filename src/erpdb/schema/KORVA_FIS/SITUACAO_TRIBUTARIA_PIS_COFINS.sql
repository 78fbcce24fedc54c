-- PIS/COFINS tax situation codes (CST): direction ("E" inbound, "S"
-- outbound), taxation type (1 or 3 due, 2 not due), rate zero, and whether
-- a supplier that is a natural person may use the code.
CREATE TABLE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (
  CODIGO_SITUACAO_PIS_COFINS  VARCHAR2(3) NOT NULL PRIMARY KEY,
  DESCRICAO                   VARCHAR2(200),
  OPERACAO                    VARCHAR2(1),
  CODIGO_TIPO_TRIBUTACAO      NUMBER,
  TRIBUTADO_ALIQUOTA_ZERO     NUMBER(1),
  PERMITE_PESSOA_FISICA       NUMBER(1)
);
