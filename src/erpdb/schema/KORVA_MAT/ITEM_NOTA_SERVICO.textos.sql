-- A manual invoice's item may be a line of text of its own (the Mirvak
-- form prints up to 1.400 characters of one), longer than a product's name.
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO MODIFY (
  DESCRICAO                   VARCHAR2(2000)
);
