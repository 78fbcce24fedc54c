-- The company's automatic cost discount on new inbound items and whether
-- the rate-difference box of an item is ticked by itself.
ALTER TABLE KORVA_MAT.PARAMETRO_MATERIAIS ADD (
  DESCONTO_AUTOMATICO_CUSTO       NUMBER(1),
  PERCENTUAL_DESCONTO_CUSTO       NUMBER(7,4),
  MARCAR_AUTO_NOTA_ENTRADA_DIFAL  NUMBER(1)
);
