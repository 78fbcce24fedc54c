-- The billing types of the orders and the printer port each one's notes
-- print on.
CREATE TABLE KORVA_VEN.TIPO_FATURAMENTO (
  ID_TIPO_FATURAMENTO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO            VARCHAR2(60),
  PORTA_IMPRESSORA     VARCHAR2(200)
);
