-- The GS1 company prefix (CONTRATO) and the product ranges homologated for
-- it; PADRAO is the length of the code (1 to 6 digits of range).
CREATE TABLE KORVA_MAT.EAN_HOMOLOGADO (
  ID_EAN_HOMOLOGADO       NUMBER NOT NULL PRIMARY KEY,
  CONTRATO                VARCHAR2(13),
  FAIXA_PRODUTO_INICIAL   NUMBER,
  FAIXA_PRODUTO_FINAL     NUMBER,
  PADRAO                  NUMBER
);
