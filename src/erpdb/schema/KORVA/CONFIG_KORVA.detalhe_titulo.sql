-- Whether receipts are summed by the currency they came in (1).
ALTER TABLE KORVA.CONFIG_KORVA ADD (
  CONTA_MOEDA_INTERNACIONAL  NUMBER(1)
);
