-- The invoiced-notes screen ("&Detalhes" of "Gera Nota Fiscal"): KORVA and
-- the supervisor may add, change and delete notes of a list by hand and may
-- cancel them (CANCELAR_PEDIDO); ANA and BRUNO only see the notes.
UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 1 WHERE USERNAME IN ('KORVA', 'SUPERVISOR');
UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1 WHERE USERNAME = 'SUPERVISOR';
UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_NOTA_SAIDA = 0 WHERE USERNAME IN ('ANA', 'BRUNO');
COMMIT;
