-- Bank-number ranges at their end: Bradesco's account has 150 numbers left
-- (it warns from 200 on), so each Bradesco slip of a run warns that its range
-- is ending. Caixa numbers per account from 140000000 (its own issue prefix 14):
-- its range reaches past those numbers.
UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 52150 WHERE SEQUENCIAL_CONTA_CORRENTE = 9237;
UPDATE KORVA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 149999999 WHERE SEQUENCIAL_CONTA_CORRENTE = 9104;
COMMIT;
