-- The cash payment condition (SEQUENCIAL_CONDICAO_PAGAMENTO) the floors of
-- tables priced by condition or by item are read at.
ALTER TABLE KORVA.CONFIG_KORVA ADD (
  CONDICAO_PAGAMENTO_VISTA  NUMBER
);
