-- A tie of an export order's item to its lot-formation remittance invoice:
-- the material, the quantity exported against the invoice (which billing
-- also compares with the weight to bill).
ALTER TABLE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO ADD (
  CODIGO_MATERIAL        VARCHAR2(20),
  QUANTIDADE_EXPORTADA   NUMBER(15,4),
  SEQUENCIAL_NOTA_SAIDA  NUMBER
);
