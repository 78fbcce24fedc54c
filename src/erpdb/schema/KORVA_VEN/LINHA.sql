-- Product lines: a product's line names it on some invoices.
CREATE TABLE KORVA_VEN.LINHA (
  SEQUENCIAL_LINHA  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO         VARCHAR2(60)
);
