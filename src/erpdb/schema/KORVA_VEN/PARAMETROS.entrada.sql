-- The company's inbound flow ("EN": goods are received before the invoice).
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  FLUXO_ENTRADA  VARCHAR2(2)
);
