-- When a deboning weighing was made.
ALTER TABLE KORVA_PEC.PESAGEM_DESOSSA ADD (
  DATA_MOVIMENTO  DATE
);
