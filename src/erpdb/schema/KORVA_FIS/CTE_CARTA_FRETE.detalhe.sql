-- The subcontracted value of a freight letter.
ALTER TABLE KORVA_FIS.CTE_CARTA_FRETE ADD (
  VALOR_SUBCONTRATACAO  NUMBER(15,2)
);
