-- Billing species; TIPO "CA" portfolio (duplicata), "CO" bank slip.
CREATE TABLE KORVA_FIN.ESPECIE_COBRANCA (
  ID_ESPECIE_COBRANCA  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO            VARCHAR2(100),
  TIPO                 VARCHAR2(2)
);
