-- How a pesticide is applied (spraying, seed treatment ...).
CREATE TABLE KORVA_AGR.FORMA_APLICACAO (
  ID_FORMA_APLICACAO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO           VARCHAR2(100)
);
