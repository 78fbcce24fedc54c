-- What the scale operator noted on a truck weighing.
ALTER TABLE KORVA_PEC.PESAGEM ADD (
  OBSERVACAO  VARCHAR2(200)
);
