-- Whether payable titles of the species go through payment approval and
-- must have their value wholly distributed over costs.
ALTER TABLE KORVA_FIN.ESPECIE_TITULO ADD (
  NECESSITA_APROVACAO             NUMBER(1),
  OBRIGATORIO_RATEIO_CUSTO_PAGAR  NUMBER(1)
);
