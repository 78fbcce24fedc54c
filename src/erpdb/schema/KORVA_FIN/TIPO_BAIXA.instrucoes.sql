-- How a settlement of this type treats the agents' commission; 2 moves it
-- to the titles a conversion creates.
ALTER TABLE KORVA_FIN.TIPO_BAIXA ADD (
  GERAR_ESTORNO_COMISSAO  NUMBER(1)
);
