-- 1 when the branch is an affiliate of its own (it answers for its own
-- processes), 0 when the head company stands for it.
ALTER TABLE KORVA_FIS.FILIAL ADD (
  COLIGADA  NUMBER(1)
);
