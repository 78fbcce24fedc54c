-- The users who may change an item's shipping mode in a company that
-- locks it.
CREATE TABLE KORVA_VEN.USUARIO_FORMA_EXPEDICAO (
  CODIGO_EMPRESA NUMBER NOT NULL,
  USUARIO        VARCHAR2(30) NOT NULL
);
