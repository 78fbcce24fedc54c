-- Whether the category's invoices show the ICMS amount in the form's box.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  DESTACA_ICMS  NUMBER(1) DEFAULT 1
);
