-- The invoice layout the category's invoices print on, when they go onto
-- paper forms.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD (
  ID_LAYOUT_NOTA_FISCAL NUMBER
);
