-- The invoice layout the category's invoices print on, when they go onto
-- paper forms.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  ID_LAYOUT_NOTA_FISCAL NUMBER
);
