-- Per entry category: the issuer's ICMS situation (origin and CST) and the
-- own one.
CREATE TABLE KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA (
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER NOT NULL,
  CODIGO_ST_DE                  VARCHAR2(4) NOT NULL,
  CODIGO_ST_PARA                VARCHAR2(4)
);
